#pragma once
// The outer bounds and the state the script asked for, held until the window manager has granted
// them. A window manager frames the window after it was placed, may place it by rules of its own,
// and may apply a state asked for while it was still taking the window in after an older one; so
// what it reports is compared with what was asked, and what differs is asked again.
//
// Each of the two requests (outer bounds, window state) is in one of three states:
//
//   released  nothing asked, or the request is over: the window is the user's to move, resize,
//             maximise and minimise.
//   asked     asked and not yet granted. Whenever the window manager speaks about the window (the
//             window mapped, a configure notify, a new _NET_FRAME_EXTENTS or _NET_WM_STATE), its
//             word is compared with the request:
//               - the same, on the screen and with the frame known: granted;
//               - a frame other than the one the client area was fitted to: the client area is
//                 fitted again to the same outer bounds (the frame came, or the decoration
//                 changed);
//               - placed or put in a state other than asked: asked again, at most kMaxAsks times
//                 in a row (a manager that keeps refusing is not fought);
//               - otherwise (an answer to an older request still on its way) it waits.
//   granted   the window has stood there once. A later difference under the same frame is the
//             user's doing and releases the request, unless it is a place asked for before (the
//             manager's late answer to an older request); a new frame fits the client area again.
//
// The frame is known once the manager has announced it in _NET_FRAME_EXTENTS, and for a framed
// window only once that frame is not empty: a manager putting on a decoration may move the client
// for it before it announces the frame, and that move is neither the user's nor a grant. The
// bounds are judged only in the normal state, the state only once the window is on the screen
// (before, its properties are only what this program wrote itself).
//
// Nothing here counts time: the window manager's reports alone move a request on. On a window
// system without a window manager that reports (Qt's offscreen platform, say), what Qt reports of
// the window is taken as that word.
//
// A window that was shown and never reached the screen is the one case no report tells of: a
// window manager that takes over the screen at the moment the window is mapped may drop the request
// without a word. Such a window is shown again once a while has passed without it on the screen, a
// few times at most.

#include "window/Platform.h"

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>
#include <QRect>
#include <QTimer>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace installer {

class WindowManagerCorrection : public QObject, public QAbstractNativeEventFilter {
  public:
    explicit WindowManagerCorrection(QWidget& window);
    ~WindowManagerCorrection() override;
    WindowManagerCorrection(const WindowManagerCorrection&) = delete;
    WindowManagerCorrection& operator=(const WindowManagerCorrection&) = delete;

    // The window was shown: it is watched until it reaches the screen.
    void windowShown();
    // Places and sizes the window so that it, frame included, covers `outer`, and holds the request
    // until the window manager grants it.
    void requestOuterBounds(const QRect& outer);
    // The outer bounds asked for and not yet released.
    std::optional<QRect> requestedOuterBounds() const;
    void requestState(WindowState state);
    // The frame's margins as far as they are known now; none while they are not.
    QMargins frameMargins() const;
    // Qt moved, resized, showed or exposed the window: on a window system whose window manager
    // reports nothing of its own, that is its word.
    void windowSystemReported();

  private:
    // What the window system says of the window at one moment.
    struct Word {
        bool onScreen = false;
        bool frameKnown = false;
        QRect client;
        QMargins frame;
        WindowState state = WindowState::Normal;
    };
    // Which kinds of report came since the last review, as a set of bits.
    static constexpr unsigned kPlaced = 1; // a configure notify
    static constexpr unsigned kFramed = 2; // _NET_FRAME_EXTENTS
    static constexpr unsigned kStated = 4; // _NET_WM_STATE
    static constexpr unsigned kMapped = 8;
    class X11Reports;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    void noteReport(unsigned reported);
    void review();
    Word currentWord() const;
    void reviewState(const Word& word, unsigned reported);
    void reviewBounds(const Word& word, unsigned reported);
    bool frameMatchesDecoration(const Word& word) const;
    bool answersAnOlderAsk(const Word& word) const;
    void askState(const Word& word);
    void releaseBounds();
    void fitClient(const QMargins& frame);
    void checkShown();

    static constexpr int kMaxAsks = 20;
    QWidget& window_;
    std::unique_ptr<X11Reports> x11_; // none off X11
    unsigned pendingReports_ = 0;

    // A request is asked while it is held and not granted; released when it is no longer held.
    std::optional<QRect> requestedOuter_;
    bool boundsGranted_ = false;
    QMargins fittedFrame_; // the frame the client area was last fitted to
    QRect fittedClient_;
    std::vector<QRect> askedClients_; // every client rectangle asked for under this request
    int boundsAsks_ = 0;

    std::optional<WindowState> requestedState_;
    bool stateGranted_ = false;
    int stateAsks_ = 0;

    static constexpr int kShowCheckMs = 1000;
    static constexpr int kShowAttempts = 5;
    QTimer showWatch_;
    int showAttemptsLeft_ = 0;
};

} // namespace installer
