#pragma once
// What the Win32 window tests share: a fixture with the window and its interpreter in a folder of
// their own, a message pump that waits for a condition, an answerer for the message boxes the
// program opens, a bitmap file written on the spot, and what a screen reader is told of a control.

#include "Interpreter.h"
#include "files/Win32Files.h"
#include "ui/win32/Win32Window.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

namespace installer::test {

// Dispatches this thread's messages (through the dialog manager, as the program's own loop does)
// until `condition` holds; false when it still did not after `timeoutMs`.
bool pumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000);
// Dispatches until only timers are left on the queue (see testsupport::win32::pumpUntilQuiet).
bool pumpUntilQuiet(DWORD timeoutMs);

// Answers every message box this thread opens with its OK button, from a thread timer that fires
// inside the box's own loop, and keeps what each box showed.
class MessageBoxAnswerer {
  public:
    struct Shown {
        std::wstring caption;
        std::wstring text;
        bool showsIcon = false;
        bool windowWasEnabled = true;     // the program's window, while the box was open
        bool controlsWereEnabled = false; // any of its child windows, while the box was open
        int boxesOpen = 0;                // visible boxes of this thread at that moment
    };
    // Runs for each box before it is answered, inside the box's own loop.
    std::function<void()> whileShown;
    // Leaves the boxes unanswered and clicks the program window's close box instead, as a user
    // who wants out would.
    bool closeProgramInstead = false;
    explicit MessageBoxAnswerer(HWND programWindow);
    ~MessageBoxAnswerer();
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;
    const std::vector<Shown>& shown() const { return shown_; }

  private:
    static void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD);
    static BOOL CALLBACK answerIfBox(HWND window, LPARAM);

    HWND programWindow_;
    UINT_PTR timer_;
    std::vector<Shown> shown_;
};

// A 24-bit bottom-up Windows bitmap of one colour, or checkered in it and `checkered`.
void writeBitmap(const std::filesystem::path& file, int width, int height, COLORREF colour,
                 std::optional<COLORREF> checkered = std::nullopt);

// The colour of a pixel of the window's client area, as it is on the screen now.
COLORREF clientPixel(HWND window, int x, int y);

// What a screen reader is told of a control, asked as a reader asks: its client area's accessible
// object (AccessibleObjectFromWindow), then that object's name, role and value.
struct ReaderView {
    std::optional<std::wstring> name;
    long role = 0;
    std::optional<std::wstring> value;
};
// Nothing when the control answers with no accessible object. COM must be set up on the thread.
std::optional<ReaderView> readerViewOf(HWND control);

// A script on installer.exe's window: the window attached to an interpreter and shown, in a fresh
// folder made the current one for the test and removed with all in it afterwards.
class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Starts `script` and lets ticks run until the interpreter waits, ends or the window closes.
    void run(std::string_view script);
    // The window of a control the script made, by its name.
    HWND control(const char* name) const;

    std::filesystem::path folder_, previous_;
    Win32Window window_{GetModuleHandleW(nullptr)};
    Win32Files files_;
    Interpreter interpreter_{window_, files_};
};

} // namespace installer::test
