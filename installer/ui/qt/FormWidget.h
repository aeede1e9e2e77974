#pragma once
// The installer's top-level window as Qt sees it. Its client content lives in an image of its own,
// so a picture can be drawn at any moment, not only inside a paint event.
//
// Paint events reach it for three reasons, and they must be told apart:
//  - its own update() after drawPicture, and the window's first showing: the client image is
//    simply shown, so what was drawn before the window first reached the screen is there too;
//  - a resize: what the client image holds stays where it was, the part that is new is erased to
//    the window colour and the paint handler draws into that part alone;
//  - a real repaint, when the content was lost (the window comes back after it was hidden,
//    minimised or unmapped, or invalidate()): the client image is erased and the paint handler
//    draws it again, so only what it draws survives.
// Qt sends all as the same paint event, so the widget notes the causes as they come (its size
// against the client image's, expose events on its native window) and the next paint event acts.

#include <QAccessible>
#include <QImage>
#include <QWidget>
#include <functional>

namespace installer {

class FormWidget : public QWidget, private QAccessible::ActivationObserver {
    Q_OBJECT
  public:
    FormWidget();
    ~FormWidget() override;

    // Called by a real repaint after the client image was erased, and after a resize for its new
    // part; what it draws lands only in the part being repainted.
    void setPaintHandler(std::function<void()> handler) { paintHandler_ = std::move(handler); }
    // Called whenever the window may have got a different frame (it moved, was resized, shown or
    // exposed): the window system tells the frame's size only once it has framed the window.
    void setFrameChangeHandler(std::function<void()> handler) {
        frameChangeHandler_ = std::move(handler);
    }
    // Called for the user's close box: the window stays until closeForGood, which may come from the
    // handler itself.
    void setCloseRequestHandler(std::function<void()> handler) {
        closeRequestHandler_ = std::move(handler);
    }
    // Closes the window now (emitting closed), also from inside the close request's handler.
    void closeForGood();
    // Puts `image` opaque at (x, y) of the client area, now and until the next real repaint.
    void drawImage(int x, int y, const QImage& image);
    // Asks for a real repaint of the whole window, as when it comes back after being hidden.
    void invalidate();
    const QImage& clientImage() const { return client_; }
    QColor windowColor() const;
    bool isPainting() const { return painting_; }

  signals:
    // The window was closed, by the user's close box or by the program.
    void closed();

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // A screen reader's bridge comes up on its own time, often after the window was activated
    // and its first control focused (the installer starts quickly): what the reader missed, it
    // is told once the bridge is there.
    void accessibilityActiveChanged(bool active) override;
    void tellReaderTheFocus();

    void eraseClient();
    void fitClientToSize();
    void runPaintHandler(const QRegion& part);
    void nativeWindowExposed();
    void watchNativeWindow();
    void frameMayHaveChanged();

    QImage client_;
    std::function<void()> paintHandler_;
    std::function<void()> frameChangeHandler_;
    std::function<void()> closeRequestHandler_;
    bool closingForGood_ = false;
    bool handlingCloseRequest_ = false;
    bool realRepaintPending_ = false;
    QRegion newPart_;          // grown by a resize and not yet painted by the handler
    QRegion paintPart_;        // where the paint handler's drawing lands while it runs
    bool everShown_ = false;   // the native window has been on the screen
    bool contentLost_ = false; // it has left the screen since, and its content with it
    bool painting_ = false;
};

} // namespace installer
