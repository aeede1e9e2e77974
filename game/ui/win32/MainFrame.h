#pragma once
// The frame of the game: a fixed 740 by 640 window (at 96 DPI, larger by as much on a denser
// screen, as large as its monitor's work area holds) with caption, menu, accelerators and a status
// bar (menu prompts and the CAP, NUM and SCRL panes) around the game's view. It routes the
// commands: New Game and Settings to the view, About, Open, Exit and the status bar to itself, and
// follows the window to a screen of another DPI.

#include "ui/win32/BoardView.h"
#include "ui/win32/RoutedWindow.h"

#include <memory>
#include <string>
#include <windows.h>

namespace karuvo {

class MainFrame {
  public:
    static constexpr const wchar_t* kClassName = L"KaruvoFrame";

    // Creates the frame, hidden, with its view and a new game.
    MainFrame(HINSTANCE instance, SettingsStore& settings, RandomSource& random,
              Win32Pictures& pictures);
    ~MainFrame();
    MainFrame(const MainFrame&) = delete;
    MainFrame& operator=(const MainFrame&) = delete;

    void show(int showCommand);
    // The program's message loop; returns the exit code once the frame is gone.
    int run();
    // A key message becomes a command when it is one of the frame's accelerators.
    bool translateAccelerator(MSG& message);
    // What the idle loop does after each message: the lock-key panes follow the keyboard.
    void updateIndicators();

    HWND handle() const { return window_; }
    HWND statusBar() const { return statusBar_; }
    // What the frame is drawn at, as a DPI: the window's, or less where that would not fit.
    UINT scale() const { return scale_; }
    BoardView& view() { return *view_; }
    bool isClosed() const { return destroyed_; }

  private:
    friend LRESULT CALLBACK RoutedWindowProcedure<MainFrame>(HWND, UINT, WPARAM, LPARAM);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool OnCreate();
    void OnCommand(UINT command);
    void OnMenuSelect(UINT item, UINT flags, HMENU menu);
    void OnFileOpen();
    void toggleStatusBar();
    bool statusBarShown() const;
    void layOut();
    void OnDpiChanged(UINT dpi, const RECT& suggested);
    void refit();
    void refitOnAnotherMonitor();
    void fitToWorkArea(const RECT& wanted);
    void setScale(UINT scale);
    void divideStatusBar();
    void showMessage(const std::wstring& text);

    HINSTANCE instance_;
    SettingsStore& settings_;
    RandomSource& random_;
    Win32Pictures& pictures_;
    HWND window_ = nullptr;
    HWND statusBar_ = nullptr;
    HACCEL accelerators_ = nullptr;
    UINT windowDpi_; // the DPI the system draws the window at
    // What the frame, its status bar and the view are drawn at: the window's DPI, or less where
    // the frame would not fit its monitor's work area at that.
    UINT scale_;
    HMONITOR monitor_ = nullptr; // the one whose work area the frame was fitted to
    bool movingByHand_ = false;
    HFONT statusFont_ = nullptr; // the system's status font at the scale
    std::unique_ptr<BoardView> view_;
    unsigned shownLocks_ = ~0u; // the lock keys the panes show, one bit each
    bool destroyed_ = false;
};

// Opens `path` for reading to see that it can be the document; says why not to the player.
bool OpenDocument(HINSTANCE instance, HWND owner, const std::wstring& path);

} // namespace karuvo
