#pragma once
// Where a top-level window stands as the window system has it, read from outside the program: on
// X11 the frame the window manager put around it, as the X server holds it. Qt's own idea of the
// window takes a request for its answer until the window manager has replied, so a test that must
// see the manager's final word asks the server.

#include <QRect>

class QWidget;

namespace installer::test {

// The window's outer bounds, frame included: from the X server on X11, else as Qt has them.
QRect outerBoundsOnScreen(const QWidget& window);

// How long a test waits for the window manager's final word. A busy machine may keep it from
// answering for seconds; a test fails only on the state the window ends in.
constexpr int kWindowManagerPatienceMs = 30000;

} // namespace installer::test
