#include "ui/win32/ConsoleEvents.h"

#include "RunEnd.h"

#include <atomic>

namespace installer {

namespace {

std::atomic<HWND> windowToClose{nullptr};
// Manual-reset, so that every handler waiting on it goes once it is set.
HANDLE runEnded = nullptr;
// The system gives a process 5 seconds after the console closed; the run ends well within that,
// and a run that does not is ended by the system anyway.
constexpr DWORD kEndingBound = 4500;

bool endsTheProcess(DWORD event) {
    return event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT;
}

BOOL WINAPI onConsoleEvent(DWORD event) {
    requestStop(StopReason::Signal);
    if (const HWND window = windowToClose.load())
        PostMessageW(window, WM_CLOSE, 0, 0);
    if (endsTheProcess(event) && runEnded)
        WaitForSingleObject(runEnded, kEndingBound);
    return TRUE; // handled: the process is not ended at once
}

} // namespace

void hearConsoleEvents() {
    // Fails where there is no such console, or where this process has one already.
    AttachConsole(ATTACH_PARENT_PROCESS);
    if (!runEnded)
        runEnded = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

void closeOnConsoleEvent(HWND window) {
    windowToClose.store(window);
}

void consoleRunEnded() {
    windowToClose.store(nullptr);
    if (runEnded)
        SetEvent(runEnded);
}

} // namespace installer
