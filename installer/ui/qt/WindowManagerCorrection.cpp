#include "ui/qt/WindowManagerCorrection.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <xcb/xcb.h>

namespace installer {

namespace {

// What the window manager said and what was done about it, for finding out why a window ended
// somewhere else: QT_LOGGING_RULES="installer.windowmanager.debug=true" turns it on.
Q_LOGGING_CATEGORY(windowManagerLog, "installer.windowmanager", QtWarningMsg)

// Windows keep within what the desktop can show: a script asking for a window of a million pixels
// gets the largest one the screens hold, not an image buffer the size of the memory.
QSize largestWindow() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualSize() : QSize(16384, 16384);
}

WindowState stateOf(Qt::WindowStates states) {
    if (states.testFlag(Qt::WindowMinimized))
        return WindowState::Minimized;
    if (states.testFlag(Qt::WindowMaximized))
        return WindowState::Maximized;
    return WindowState::Normal;
}

// `states` with the minimised and maximised flags of `state` in place of its own.
Qt::WindowStates withState(Qt::WindowStates states, WindowState state) {
    states &= ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (state == WindowState::Maximized)
        states |= Qt::WindowMaximized;
    else if (state == WindowState::Minimized)
        states |= Qt::WindowMinimized;
    return states;
}

// While a window manager takes the window in, Qt may work the frame out from half-updated
// geometry; a frame never has a negative side, so such margins count as not known yet.
bool plausible(const QMargins& frame) {
    return frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0;
}

template <class Reply> struct FreeReply {
    void operator()(Reply* reply) const { std::free(reply); }
};
template <class Reply> using ReplyOf = std::unique_ptr<Reply, FreeReply<Reply>>;

} // namespace

// The X server's side: which events are the window manager's word about a window, and what the
// server holds of the window right now. Read from the server itself, not from Qt's copy, which
// takes a request for its answer until the next report comes.
class WindowManagerCorrection::X11Reports {
  public:
    static std::unique_ptr<X11Reports> ofThisDisplay() {
        auto* x11 =
            qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (!x11 || !x11->connection())
            return nullptr;
        return std::make_unique<X11Reports>(x11->connection());
    }

    explicit X11Reports(xcb_connection_t* connection)
        : connection_(connection), frameExtents_(atom("_NET_FRAME_EXTENTS")),
          wmState_(atom("_NET_WM_STATE")), maximizedVert_(atom("_NET_WM_STATE_MAXIMIZED_VERT")),
          maximizedHorz_(atom("_NET_WM_STATE_MAXIMIZED_HORZ")),
          hidden_(atom("_NET_WM_STATE_HIDDEN")) {}

    // What the event tells of `window`: a set of report bits, none when it is not about it.
    unsigned reported(const xcb_generic_event_t& event, xcb_window_t window) const {
        switch (event.response_type & 0x7f) {
        case XCB_CONFIGURE_NOTIFY:
            return eventAs<xcb_configure_notify_event_t>(event).window == window ? kPlaced : 0;
        case XCB_MAP_NOTIFY:
            return eventAs<xcb_map_notify_event_t>(event).window == window ? kMapped : 0;
        case XCB_PROPERTY_NOTIFY: {
            const auto notify = eventAs<xcb_property_notify_event_t>(event);
            if (notify.window != window)
                return 0;
            if (notify.atom == frameExtents_)
                return kFramed;
            return notify.atom == wmState_ ? kStated : 0;
        }
        default:
            return 0;
        }
    }

    Word word(xcb_window_t window) const {
        const auto attributesCookie = xcb_get_window_attributes(connection_, window);
        const auto geometryCookie = xcb_get_geometry(connection_, window);
        const auto extentsCookie =
            xcb_get_property(connection_, 0, window, frameExtents_, XCB_ATOM_CARDINAL, 0, 4);
        const auto stateCookie =
            xcb_get_property(connection_, 0, window, wmState_, XCB_ATOM_ATOM, 0, 64);
        const ReplyOf<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(connection_, attributesCookie, nullptr));
        const ReplyOf<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(connection_, geometryCookie, nullptr));
        const ReplyOf<xcb_get_property_reply_t> extents(
            xcb_get_property_reply(connection_, extentsCookie, nullptr));
        const ReplyOf<xcb_get_property_reply_t> state(
            xcb_get_property_reply(connection_, stateCookie, nullptr));
        Word word;
        if (!attributes || !geometry)
            return word;
        word.onScreen = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        word.client =
            QRect(originOf(window, geometry->root), QSize(geometry->width, geometry->height));
        word.frameKnown = extents && extents->format == 32 && extents->value_len == 4;
        if (word.frameKnown) {
            // left, right, top, bottom
            const auto* side = static_cast<const uint32_t*>(xcb_get_property_value(extents.get()));
            word.frame = QMargins(int(side[0]), int(side[2]), int(side[1]), int(side[3]));
        }
        word.state = state ? stateIn(*state) : WindowState::Normal;
        return word;
    }

  private:
    template <class Event> static Event eventAs(const xcb_generic_event_t& event) {
        Event copy;
        std::memcpy(&copy, &event, sizeof copy);
        return copy;
    }

    xcb_atom_t atom(const char* name) const {
        const ReplyOf<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            connection_,
            xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    QPoint originOf(xcb_window_t window, xcb_window_t root) const {
        const ReplyOf<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
            connection_, xcb_translate_coordinates(connection_, window, root, 0, 0), nullptr));
        return origin ? QPoint(origin->dst_x, origin->dst_y) : QPoint();
    }

    WindowState stateIn(const xcb_get_property_reply_t& reply) const {
        if (reply.format != 32)
            return WindowState::Normal;
        const auto* atoms = static_cast<const xcb_atom_t*>(
            xcb_get_property_value(const_cast<xcb_get_property_reply_t*>(&reply)));
        const auto* end = atoms + reply.value_len;
        const auto has = [&](xcb_atom_t wanted) { return std::find(atoms, end, wanted) != end; };
        if (has(hidden_))
            return WindowState::Minimized;
        return has(maximizedVert_) && has(maximizedHorz_) ? WindowState::Maximized
                                                          : WindowState::Normal;
    }

    xcb_connection_t* connection_;
    xcb_atom_t frameExtents_, wmState_, maximizedVert_, maximizedHorz_, hidden_;
};

WindowManagerCorrection::WindowManagerCorrection(QWidget& window)
    : window_(window), x11_(X11Reports::ofThisDisplay()) {
    if (x11_)
        QCoreApplication::instance()->installNativeEventFilter(this);
    showWatch_.setSingleShot(true);
    showWatch_.setInterval(kShowCheckMs);
    QObject::connect(&showWatch_, &QTimer::timeout, this, [this] { checkShown(); });
}

// The filter takes itself off the application's list.
WindowManagerCorrection::~WindowManagerCorrection() = default;

// --- the reports --------------------------------------------------------------------------------

// Qt handles the event after this filter has seen it (the new frame, say, is in its copy only
// then), so the review comes once the events at hand are all handled; reports that come together
// make one review.
bool WindowManagerCorrection::nativeEventFilter(const QByteArray& eventType, void* message,
                                                qintptr*) {
    const QWindow* native = window_.windowHandle();
    if (eventType == "xcb_generic_event_t" && native && native->handle())
        noteReport(x11_->reported(*static_cast<const xcb_generic_event_t*>(message),
                                  static_cast<xcb_window_t>(native->winId())));
    return false;
}

void WindowManagerCorrection::windowSystemReported() {
    if (!x11_)
        noteReport(kPlaced | kFramed | kStated | kMapped);
}

void WindowManagerCorrection::noteReport(unsigned reported) {
    if (reported == 0)
        return;
    if (pendingReports_ == 0)
        QMetaObject::invokeMethod(
            this, [this] { review(); }, Qt::QueuedConnection);
    pendingReports_ |= reported;
}

void WindowManagerCorrection::review() {
    const unsigned reported = std::exchange(pendingReports_, 0);
    if (!window_.isVisible())
        return;
    const Word word = currentWord();
    // Only a window on the screen has been taken in by the window manager: before, the window's
    // state and frame are only what this program wrote itself.
    if (!word.onScreen)
        return;
    qCDebug(windowManagerLog) << "report" << reported << "client" << word.client << "frame"
                              << word.frame << (word.frameKnown ? "known" : "unknown") << "state"
                              << int(word.state);
    reviewState(word, reported);
    reviewBounds(word, reported);
}

// A decoration asked for arrives in steps: the manager may move the client for its new frame
// before it announces the frame. Until a framed window has a frame, the frame it had (none) is not
// taken for known, so that the move is not taken for the user's.
bool WindowManagerCorrection::frameMatchesDecoration(const Word& word) const {
    return word.frameKnown &&
           (window_.windowFlags().testFlag(Qt::FramelessWindowHint) || !word.frame.isNull());
}

WindowManagerCorrection::Word WindowManagerCorrection::currentWord() const {
    const QWindow* native = window_.windowHandle();
    if (!native || !native->handle())
        return {};
    if (x11_)
        return x11_->word(static_cast<xcb_window_t>(native->winId()));
    Word word;
    word.onScreen = native->isExposed();
    word.frame = frameMargins();
    word.frameKnown = word.onScreen;
    word.client = window_.geometry();
    word.state = stateOf(window_.windowState());
    return word;
}

QMargins WindowManagerCorrection::frameMargins() const {
    const QWindow* native = window_.windowHandle();
    const QMargins frame = native ? native->frameMargins() : QMargins();
    return plausible(frame) ? frame : QMargins();
}

// --- the state ----------------------------------------------------------------------------------

void WindowManagerCorrection::requestState(WindowState state) {
    qCDebug(windowManagerLog) << "asked for state" << int(state);
    requestedState_ = state;
    stateGranted_ = false;
    stateAsks_ = 0;
    window_.setWindowState(withState(window_.windowState(), state));
}

// An answer that differs is asked again only when the manager has said something of the state
// since: its word on an older request may still be on its way.
void WindowManagerCorrection::reviewState(const Word& word, unsigned reported) {
    if (!requestedState_)
        return;
    if (word.state == *requestedState_) {
        stateGranted_ = true;
        return;
    }
    if (stateGranted_ || stateAsks_ >= kMaxAsks) {
        qCDebug(windowManagerLog) << "state released after" << stateAsks_ << "asks";
        requestedState_.reset();
        return;
    }
    if ((reported & (kStated | kMapped)) == 0)
        return;
    ++stateAsks_;
    qCDebug(windowManagerLog) << "state asked again";
    askState(word);
}

// Qt asks the window manager only for a state other than the one it believes the window has, and
// it believes the window has the one asked for; so it first hears the manager's word.
void WindowManagerCorrection::askState(const Word& word) {
    const Qt::WindowStates asked = withState(window_.windowState(), *requestedState_);
    if (window_.windowState() == asked)
        window_.setWindowState(withState(asked, word.state));
    window_.setWindowState(asked);
}

// --- the bounds ---------------------------------------------------------------------------------

std::optional<QRect> WindowManagerCorrection::requestedOuterBounds() const {
    return requestedOuter_;
}

void WindowManagerCorrection::requestOuterBounds(const QRect& outer) {
    qCDebug(windowManagerLog) << "asked for outer" << outer;
    requestedOuter_ = outer;
    boundsGranted_ = false;
    boundsAsks_ = 0;
    askedClients_.clear();
    fitClient(frameMargins());
}

void WindowManagerCorrection::releaseBounds() {
    qCDebug(windowManagerLog) << "released after" << boundsAsks_ << "asks";
    requestedOuter_.reset();
}

// The window's bounds are judged in its normal state alone: a maximised or minimised window's
// bounds are the window manager's, and the request waits for the window to come back.
void WindowManagerCorrection::reviewBounds(const Word& word, unsigned reported) {
    const bool normalAsked = !requestedState_ || *requestedState_ == WindowState::Normal;
    if (!requestedOuter_ || word.state != WindowState::Normal || !normalAsked)
        return;
    const bool frameKnown = frameMatchesDecoration(word);
    if (word.client.marginsAdded(word.frame) == *requestedOuter_) {
        if (!boundsGranted_ && frameKnown)
            qCDebug(windowManagerLog) << "granted";
        boundsGranted_ = boundsGranted_ || frameKnown;
        return;
    }
    const bool newFrame = frameKnown && word.frame != fittedFrame_;
    // The user moves or resizes a window under the frame it has; a new frame is the decoration's.
    const bool movedByTheUser =
        boundsGranted_ && frameKnown && !newFrame && !answersAnOlderAsk(word);
    if (movedByTheUser || boundsAsks_ >= kMaxAsks) {
        releaseBounds();
        return;
    }
    // Placed where the client was not fitted to: the manager's own rule, or its answer to an older
    // request; either way the request is made again, counted. Until it places the window, there
    // is nothing to answer.
    const bool placedElsewhere = (reported & (kPlaced | kMapped)) && word.client != fittedClient_;
    if (!newFrame && !placedElsewhere)
        return;
    ++boundsAsks_;
    fitClient(newFrame ? word.frame : fittedFrame_);
}

// A busy manager may answer a request after a newer one, even after the window stood where asked:
// the client where it was asked for then, or (a manager taking the place asked for as the
// frame's) the frame there.
bool WindowManagerCorrection::answersAnOlderAsk(const Word& word) const {
    const QPoint frameOffset(word.frame.left(), word.frame.top());
    return std::any_of(askedClients_.begin(), askedClients_.end(), [&](const QRect& asked) {
        return word.client == asked || word.client == asked.translated(frameOffset);
    });
}

// The window system places and sizes the client area; its frame comes around it. So the client
// rectangle is the requested outer one less the frame's margins.
void WindowManagerCorrection::fitClient(const QMargins& frame) {
    const QSize largest = largestWindow();
    const QRect& outer = *requestedOuter_;
    const QSize client(
        std::clamp(outer.width() - frame.left() - frame.right(), 0, largest.width()),
        std::clamp(outer.height() - frame.top() - frame.bottom(), 0, largest.height()));
    fittedFrame_ = frame;
    fittedClient_ = QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), client);
    askedClients_.push_back(fittedClient_);
    qCDebug(windowManagerLog) << "client" << fittedClient_ << "under frame" << frame;
    window_.setGeometry(fittedClient_);
}

// --- the showing --------------------------------------------------------------------------------

void WindowManagerCorrection::windowShown() {
    showAttemptsLeft_ = kShowAttempts;
    showWatch_.start();
}

// A window that should be on the screen and still is not after a while is shown once more. A
// window shown again is framed and placed by the window manager anew: its bounds are asked for
// afresh, with the frame it has now, so that the manager's doing is not taken for the user's.
void WindowManagerCorrection::checkShown() {
    const QWindow* native = window_.windowHandle();
    const bool meantToBeSeen =
        window_.isVisible() && !window_.windowState().testFlag(Qt::WindowMinimized);
    if (!native || native->isExposed() || !meantToBeSeen || showAttemptsLeft_-- <= 0)
        return;
    window_.hide();
    window_.show();
    showWatch_.start();
    if (stateOf(window_.windowState()) == WindowState::Normal)
        requestOuterBounds(requestedOuter_.value_or(window_.frameGeometry()));
}

} // namespace installer
