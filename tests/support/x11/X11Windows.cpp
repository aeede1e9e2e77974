/*
 * Inspects and closes windows that may belong to other programs, using plain Xlib requests on the
 * caller's display connection. The search walks the window tree downwards with a test the caller
 * supplies, for which the name, process and visibility checks can serve, and the bounds are found
 * by walking upwards. Failed queries come back as 0, false, -1 or empty bounds.
 */
#include "X11Windows.h"

#include <X11/Xatom.h>
#include <cstring>

namespace testsupport::x11 {

Window findWindow(Display* display, Window window,
                  const std::function<bool(Display*, Window)>& matches) {
    if (matches(display, window))
        return window;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    // Ends at the first match, so later siblings are not searched.
    for (unsigned int i = 0; i < count && !found; ++i)
        found = findWindow(display, children[i], matches);
    if (children)
        XFree(children);
    return found;
}

bool hasName(Display* display, Window window, const char* name) {
    char* windowName = nullptr;
    if (!XFetchName(display, window, &windowName) || !windowName)
        return false;
    const bool match = std::strcmp(windowName, name) == 0;
    XFree(windowName);
    return match;
}

long owningProcess(Display* display, Window window) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    // Xlib hands over 32-bit items as an array of long, even where long has 64 bits, hence the
    // cast below.
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data && count == 1 && format == 32)
        pid = *reinterpret_cast<long*>(data);
    // Outside the check above, because a property of the wrong shape can also come with a buffer
    // to free.
    if (data)
        XFree(data);
    return pid;
}

bool isViewable(Display* display, Window window) {
    XWindowAttributes attributes{};
    // A mapped window inside an unmapped parent is not viewable.
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

std::ostream& operator<<(std::ostream& out, const Bounds& bounds) {
    return out << bounds.width << "x" << bounds.height << " at (" << bounds.left << ","
               << bounds.top << ")";
}

Bounds outerBounds(Display* display, Window window) {
    // Climbs until the parent is the root. Without a window manager's frame, a top-level window is
    // itself the answer.
    for (;;) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            return {};
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            break;
        window = parent;
    }
    Window root = 0;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    if (!XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth))
        return {};
    // The position is relative to the root and already includes the border, but the size does not:
    // 800 wide with a border of 1 gives 802.
    return {x, y, int(width + 2 * border), int(height + 2 * border)};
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
    // With an empty event mask the server delivers to the client that created the window.
    XSendEvent(display, window, False, NoEventMask, &event);
    // Waits until the server has handled the request, not until the program has reacted to it.
    XSync(display, False);
}

} // namespace testsupport::x11
