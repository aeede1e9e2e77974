#pragma once
// What the Win32 shell tests share: a message pump that waits for a condition, a driver that acts
// on the program's modal dialogs and message boxes from inside their own message loops, the
// language the program's texts come in, and where the pairs lie on a board.

#include "board/Board.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <windows.h>

namespace karuvo::test {

// Dispatches this thread's messages until `condition` holds; false when it still did not after
// `timeoutMs`.
bool pumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000);

// A window's text as UTF-16, asked with WM_GETTEXT so that it works across processes too.
std::wstring textOf(HWND window);

// Acts on dialogs as they open, in the order queued: each step waits for a visible dialog of its
// caption in `process` (this one unless told) and runs; a step that returns false runs again on
// the next tick. A thread timer drives the steps, so they run inside the dialogs' own loops.
class DialogDriver {
  public:
    using Step = std::function<bool(HWND dialog)>;
    explicit DialogDriver(DWORD process = GetCurrentProcessId());
    ~DialogDriver();
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    void then(const std::wstring& caption, Step step);
    bool done() const { return steps_.empty(); }

  private:
    static void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD);
    void tick();

    struct Pending {
        std::wstring caption;
        Step step;
    };
    DWORD process_;
    UINT_PTR timer_;
    std::deque<Pending> steps_;
    bool running_ = false;
};

// Presses a dialog's button as a click would.
void press(HWND dialog, int buttonId);

// The language Windows picks the program's texts in, for this thread: the user's UI language on
// Windows, the thread's locale under Wine.
void useLanguage(LANGID language);

// Where each card id still on the board lies.
std::map<int, std::pair<CellPos, CellPos>> pairsOn(const Board& board);

} // namespace karuvo::test
