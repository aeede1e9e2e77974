#pragma once
// The installer's top-level window as Qt sees it. Its client content lives in an image of its own,
// so a picture can be drawn at any moment, not only inside a paint event.
//
// Two kinds of paint events reach it, and they must be told apart:
//  - its own update() after drawPicture: the client image is simply shown again;
//  - a real repaint, when the window system needs the content anew (first show, a resize, an
//    expose after being covered, minimised or re-shown): the client image is erased to the window
//    colour and the paint handler draws it again, so only what it draws survives.
// Qt sends both as the same paint event, so the widget notes the causes of a real repaint as they
// come (resize events on the widget, expose events on its native window) and the next paint event
// does the erase.

#include <QImage>
#include <QWidget>
#include <functional>

namespace installer {

class FormWidget : public QWidget {
    Q_OBJECT
  public:
    FormWidget();

    // Called by a real repaint after the client image was erased.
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
    // Asks for a real repaint of the whole window, as the window system does when it uncovers it.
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
    void eraseClient();
    void watchNativeWindow();
    void frameMayHaveChanged();

    QImage client_;
    std::function<void()> paintHandler_;
    std::function<void()> frameChangeHandler_;
    std::function<void()> closeRequestHandler_;
    bool closingForGood_ = false;
    bool handlingCloseRequest_ = false;
    bool realRepaintPending_ = true;
    bool painting_ = false;
};

} // namespace installer
