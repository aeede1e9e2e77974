#pragma once
// What the X11 tests and benchmarks do to a program's windows from outside, the way a window
// manager or a user would: find a window, see where it stands, and ask it to close as the close box
// does.
// Include it after any Qt header: Xlib's macros (None, Bool, ...) clash with names there.

#include <X11/Xlib.h>
#include <functional>
#include <ostream>

namespace testsupport::x11 {

// The first window at or below `window` (depth first) for which `matches` holds; 0 if none.
Window findWindow(Display* display, Window window,
                  const std::function<bool(Display*, Window)>& matches);

bool hasName(Display* display, Window window, const char* name);
// The process that says it owns the window (_NET_WM_PID), or -1.
long owningProcess(Display* display, Window window);
bool isViewable(Display* display, Window window);

struct Bounds {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Bounds&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Bounds& bounds);

// The window's outer bounds as the X server has them: the frame the window manager put around it
// (the top-level ancestor of the client window), border included.
Bounds outerBounds(Display* display, Window window);

// What a window manager sends when the user clicks the close box (WM_DELETE_WINDOW).
void sendCloseRequest(Display* display, Window window);

} // namespace testsupport::x11
