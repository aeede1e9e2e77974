// close_window PID: asks the shown window of process PID to close, the way a window manager does
// when the user clicks the close box (WM_DELETE_WINDOW), and prints the moment the request left
// (nanoseconds since the epoch) so that a benchmark can time what follows it. Waits up to ten
// seconds for such a window. Exit status 1 when none appeared.

#include "x11/X11Windows.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace x11 = testsupport::x11;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: close_window PID\n");
        return 2;
    }
    const long pid = std::strtol(argv[1], nullptr, 10);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "close_window: no X display\n");
        return 1;
    }
    Window window = 0;
    for (int waited = 0; waited < 10000 && !window; waited += 10) {
        window = x11::findWindow(display, DefaultRootWindow(display), [pid](Display* d, Window w) {
            return x11::owningProcess(d, w) == pid && x11::isViewable(d, w);
        });
        if (!window)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!window) {
        std::fprintf(stderr, "close_window: process %ld shows no window\n", pid);
        XCloseDisplay(display);
        return 1;
    }
    x11::sendCloseRequest(display, window);
    const auto sent = std::chrono::system_clock::now().time_since_epoch();
    std::printf("%lld\n", static_cast<long long>(
                              std::chrono::duration_cast<std::chrono::nanoseconds>(sent).count()));
    XCloseDisplay(display);
    return 0;
}
