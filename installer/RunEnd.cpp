/*
 * Decides the exit status of a run and does what follows from it. A stop request is kept in one
 * atomic for the whole process, which the interpreter polls while it runs and which later supplies
 * the reason for a stopped run. At the end the status is computed first, because it decides both
 * whether the copies are kept or undone and what is logged.
 */
#include "RunEnd.h"

#include <atomic>

namespace installer {

namespace {
std::atomic<int> requestedStop{static_cast<int>(StopReason::None)};
// A handler could interrupt the thread that holds a lock and then wait for it forever.
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler writes it");

const char* whyStopped(StopReason reason) {
    switch (reason) {
    case StopReason::Signal:
        return "it was asked to end (a signal or the console)";
    case StopReason::DisplayLost:
        return "the connection to the display was lost";
    case StopReason::WindowDestroyed:
        return "its window was destroyed by another program";
    case StopReason::None:
    case StopReason::WindowClosed:
        break;
    }
    return "its window was closed";
}

} // namespace

int runStatus(const Interpreter& interpreter, int loopStatus) {
    if (interpreter.anyReportShown())
        return 1;
    // 0 and 1 from the loop don't settle the matter: with no report shown, the script's own state
    // decides between success and stopped.
    if (loopStatus != 0 && loopStatus != 1)
        return loopStatus;
    if (interpreter.scriptEnded())
        return 0;
    return kStoppedStatus;
}

std::vector<std::string> settleCopies(Interpreter& interpreter, int status) {
    CopyJournal& journal = interpreter.files().journal();
    return status == 0 ? journal.forgetAll() : journal.undoAll();
}

void requestStop(StopReason reason) noexcept {
    // The exchange succeeds only while the stored value is still None; otherwise it writes the
    // stored value into this local, which is dropped.
    int none = static_cast<int>(StopReason::None);
    // The first reason is the true one: closing the window after a signal changes nothing.
    requestedStop.compare_exchange_strong(none, static_cast<int>(reason));
}

StopReason stopRequested() noexcept {
    return static_cast<StopReason>(requestedStop.load());
}

int endRun(Interpreter& interpreter, int loopStatus, RunLog& log) {
    const int status = runStatus(interpreter, loopStatus);
    std::string why;
    if (status == kStoppedStatus) {
        // With no request recorded, the reason given is that the window was closed.
        why = std::string("the installation was stopped before its script ended: ") +
              whyStopped(stopRequested());
        log.faults() << "installer: " << why << lineEnd;
    }
    // The settling lines come before the end line, so that the end line closes the run's entry in
    // the log.
    for (const std::string& line : settleCopies(interpreter, status))
        log.note(line);
    log.noteEnd(status, why);
    return status;
}

} // namespace installer
