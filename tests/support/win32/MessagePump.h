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
// Dispatches until nothing but timers is left on this thread's queue: no posted message, no paint,
// no sent message. Whatever the window was still going to do of itself has then been done, so a
// test can assert that something did not happen without waiting a guessed time for it.
bool pumpUntilQuiet(DWORD timeoutMs, DispatchPending dispatchPending);

} // namespace testsupport::win32
