#include "MessagePump.h"

namespace testsupport::win32 {

namespace {
// The longest the pump sleeps on an empty queue before it looks at the condition again: some
// conditions (another process's window, a file) send no message to this thread.
constexpr DWORD kLookAgainMs = 5;
} // namespace

bool pumpUntil(const std::function<bool()>& condition, DWORD timeoutMs,
               DispatchPending dispatchPending) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    while (!condition()) {
        if (GetTickCount64() > end)
            return false;
        dispatchPending();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kLookAgainMs, QS_ALLINPUT);
    }
    return true;
}

bool pumpUntilQuiet(DWORD timeoutMs, DispatchPending dispatchPending) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    do {
        dispatchPending();
        if (HIWORD(GetQueueStatus(QS_POSTMESSAGE | QS_PAINT | QS_SENDMESSAGE)) == 0)
            return true;
    } while (GetTickCount64() <= end);
    return false;
}

} // namespace testsupport::win32
