#include "ui/qt/StopSources.h"

#include "RunEnd.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <array>
#include <utility>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace installer {

namespace {

// The signal handler's way into the event loop: one byte down a pipe wakes it, whatever it waits
// for. The pipe and the end-now hook outlive every window; a process has one of each.
std::array<int, 2> signalPipe{-1, -1};
std::function<void()>* endNowHook = nullptr;
QtMessageHandler previousMessageHandler = nullptr;

extern "C" void onStopSignal(int) {
    const int savedErrno = errno;
    requestStop(StopReason::Signal);
    const char byte = 1;
    // A full pipe already holds a wake-up.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

// The toolkit says this and then ends the process with exit(1), from inside its event processing.
bool saysDisplayLost(const QString& message) {
    return message.startsWith(QLatin1String("The X11 connection broke"));
}

void watchForLostDisplay(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
    if (previousMessageHandler)
        previousMessageHandler(type, context, message);
    if (!saysDisplayLost(message) || !endNowHook)
        return;
    requestStop(StopReason::DisplayLost);
    (*endNowHook)();
}

} // namespace

void catchStopSignals() {
    if (signalPipe[0] < 0 && ::pipe2(signalPipe.data(), O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

StopSources::StopSources(QWidget& window, std::function<void()> endNow) : window_(window) {
    endNowHook = new std::function<void()>(std::move(endNow));
    catchStopSignals();
    // A connection to the X server that the server closed fails the toolkit's next write into it;
    // the toolkit then says the display is lost, and the run ends as it should. SIGPIPE would end
    // the process at that write instead, leaving the copy in progress half-written.
    ::signal(SIGPIPE, SIG_IGN);
    if (signalPipe[0] >= 0) {
        signalNotifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
        QObject::connect(signalNotifier_.get(), &QSocketNotifier::activated, this, [this] {
            char drained[16];
            while (::read(signalPipe[0], drained, sizeof drained) > 0) {
            }
            closeWindow();
        });
    }
    previousMessageHandler = qInstallMessageHandler(watchForLostDisplay);
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        QCoreApplication::instance()->installNativeEventFilter(this);
}

StopSources::~StopSources() {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
    qInstallMessageHandler(previousMessageHandler);
    delete std::exchange(endNowHook, nullptr);
}

// Another client destroying the window leaves the toolkit drawing into nothing: the run ends as if
// the window had been closed.
bool StopSources::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
        return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    if (window_.internalWinId() == 0 || destroyed->window != window_.internalWinId())
        return false;
    requestStop(StopReason::WindowDestroyed);
    closeWindow();
    return false;
}

void StopSources::closeWindow() {
    window_.close();
}

} // namespace installer
