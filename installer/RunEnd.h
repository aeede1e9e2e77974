#pragma once
// How a run ends, decided once for every window and both systems. A run succeeds (status 0) only
// when the script ended it itself, by reaching its end or by t. A fault report ends it with 1. The
// user or the system ending it before that (the close box, a signal or console event, the display
// lost, the window destroyed by another program) ends it with kStoppedStatus, said in one line on
// standard error and in the log: an installation cut short must not pass for a finished one.
// An all-or-nothing run that does not succeed takes back every copy it made.

#include "Interpreter.h"
#include "RunLog.h"

#include <string>
#include <vector>

namespace installer {

// Status 2 and 3 are the command line's (see CommandLine.h and HeadlessRun.h).
inline constexpr int kStoppedStatus = 4;

// Why a run was asked to stop from outside the script. Raised from a signal handler, a console
// control handler's thread or a toolkit's error path, so it is kept where any of them may write.
enum class StopReason { None, WindowClosed, Signal, DisplayLost, WindowDestroyed };
void requestStop(StopReason reason) noexcept;
StopReason stopRequested() noexcept;

// The status a run ends with, after the window's loop (or the headless run) returned `loopStatus`:
// a fault report makes 1, a status the loop chose itself (the command line's 2 or 3) stays, a run
// the script ended makes 0, and any other is stopped.
int runStatus(const Interpreter& interpreter, int loopStatus);
// Settles the copies of an all-or-nothing run as a run ending with `status` must: kept on success,
// else taken back. The lines for the log (what was undone, what could not be).
std::vector<std::string> settleCopies(Interpreter& interpreter, int status);

// The status the run ends with, after the window's loop (or the headless run) returned
// `loopStatus`: a fault report makes 1, a status the loop chose itself (the command line's 2 or 3)
// stays, and a run the script did not end is stopped. Says why a stopped run ended, notes the end
// in the log, and settles the copies of an all-or-nothing run (kept on success, else taken back).
int endRun(Interpreter& interpreter, int loopStatus, RunLog& log);

} // namespace installer
