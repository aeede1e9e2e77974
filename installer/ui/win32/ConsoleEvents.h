#pragma once
// installer.exe started from a console ends its run on the console's control events as on the close
// box: Ctrl+C, Ctrl+Break, the console closed (and, where the system sends them to a program with
// no window, logoff and shutdown). The handler runs on a thread the system starts for it: it tells
// the core why the run stops, which a run without a window notices between two pieces of work, and
// asks the window, if any, to close. After the console closed the system ends the process as soon
// as the handler returns, so the handler holds it until the run's end is settled and written.

#include <windows.h>

namespace installer {

// Attaches to the console of the program that started this one, where there is one (a GUI program
// gets none by itself), and hears its control events from then on.
void hearConsoleEvents();
// The window a control event closes; none once it is gone.
void closeOnConsoleEvent(HWND window);
// The run's end is settled and written: a handler holding the process may let it go.
void consoleRunEnded();

} // namespace installer
