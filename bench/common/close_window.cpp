// close_window PID: asks the shown window of process PID to close, the way a window manager does
// when the user clicks the close box (WM_DELETE_WINDOW), and prints the moment the request left
// (nanoseconds since the epoch) so that a benchmark can time what follows it. Waits up to ten
// seconds for such a window. Exit status 1 when none appeared.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

long windowProcess(Display* display, Window window) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data && count == 1 && format == 32)
        pid = *reinterpret_cast<long*>(data);
    if (data)
        XFree(data);
    return pid;
}

bool isShown(Display* display, Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// The first shown window of `pid` at or below `window`.
Window findWindow(Display* display, Window window, long pid) {
    if (windowProcess(display, window) == pid && isShown(display, window))
        return window;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i)
        found = findWindow(display, children[i], pid);
    if (children)
        XFree(children);
    return found;
}

void sendCloseRequest(Display* display, Window window) {
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}

} // namespace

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
        window = findWindow(display, DefaultRootWindow(display), pid);
        if (!window)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!window) {
        std::fprintf(stderr, "close_window: process %ld shows no window\n", pid);
        XCloseDisplay(display);
        return 1;
    }
    sendCloseRequest(display, window);
    const auto sent = std::chrono::system_clock::now().time_since_epoch();
    std::printf("%lld\n", static_cast<long long>(
                              std::chrono::duration_cast<std::chrono::nanoseconds>(sent).count()));
    XCloseDisplay(display);
    return 0;
}
