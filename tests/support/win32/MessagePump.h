#pragma once
// The Win32 tests' one message pump: it hands on this thread's messages until a condition holds,
// sleeping on the queue in between, with a deadline only as the failure.

#include <functional>
#include <windows.h>

namespace testsupport::win32 {

// Hands on what is queued for this thread, as the program under test's own loop would.
using DispatchPending = void (*)();

// Dispatches until `condition` holds; false when it still did not after `timeoutMs`.
bool pumpUntil(const std::function<bool()>& condition, DWORD timeoutMs,
               DispatchPending dispatchPending);
// Dispatches what comes for about `ms` milliseconds.
void pumpFor(DWORD ms, DispatchPending dispatchPending);

} // namespace testsupport::win32
