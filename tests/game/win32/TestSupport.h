#pragma once
// What the Win32 shell tests share: the game's frame as a test fixture, a message pump that waits
// for a condition, a driver that acts on the program's modal dialogs and message boxes from inside
// their own message loops, the language the program's texts come in, and where the pairs lie on a
// board.

#include "board/Board.h"
#include "play/TimeSeededRandom.h"
#include "ui/win32/MainFrame.h"
#include "ui/win32/RegistrySettingsStore.h"
#include "ui/win32/Win32Pictures.h"

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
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

// The centre of the card at a cell, in the view's pixels at 96 DPI.
POINT centreOf(CellPos cell);

// Karuvo.exe's frame under test: its texts in Czech, as the game was written, and its settings
// under a registry key of the test's own, emptied before and after. start() makes the frame.
class FrameTest : public ::testing::Test {
  protected:
    explicit FrameTest(const wchar_t* settingsKey)
        : settingsKey_(settingsKey), store_(settingsKey) {}
    void SetUp() override;
    void TearDown() override;

    void start();
    // The frame gone, and the WM_QUIT its end posts (as it ends the program) taken, so that it
    // cannot end the next test's first modal dialog.
    void stop();
    HWND view() const { return frame_->view().handle(); }
    Game& game() { return frame_->view().game(); }
    // A click on the card at a cell, as the mouse gives it at 96 DPI.
    void click(CellPos cell);

    const wchar_t* settingsKey_;
    RegistrySettingsStore store_;
    TimeSeededRandom random_{7};
    Win32Pictures pictures_{GetModuleHandleW(nullptr)};
    std::unique_ptr<MainFrame> frame_;
};

} // namespace karuvo::test
