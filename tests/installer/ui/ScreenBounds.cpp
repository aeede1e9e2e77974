#include "ScreenBounds.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
// Last: Xlib's macros (None, Bool, ...) would clash with names in the headers above.
#include "x11/X11Windows.h"

namespace installer::test {

namespace {

// A window the window manager takes away while the tree is walked (its frame, say) makes a request
// fail, which Xlib's default handler would turn into an exit; such a window has no bounds.
int ignoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

// A connection of the test's own, as any other client of the X server has one.
Display* ownDisplay() {
    static Display* const display = [] {
        XSetErrorHandler(ignoreXErrors);
        return XOpenDisplay(nullptr);
    }();
    return display;
}

} // namespace

QRect outerBoundsOnScreen(const QWidget& window) {
    const QWindow* native = window.windowHandle();
    Display* display =
        QGuiApplication::platformName() == QLatin1String("xcb") ? ownDisplay() : nullptr;
    if (!display || !native || !native->handle())
        return window.frameGeometry();
    const testsupport::x11::Bounds outer =
        testsupport::x11::outerBounds(display, static_cast<::Window>(native->winId()));
    return QRect(outer.left, outer.top, outer.width, outer.height);
}

} // namespace installer::test
