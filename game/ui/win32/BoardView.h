#pragma once
// The view of the game: a child window of the frame that hosts the game, paints it with GDI,
// turns mouse presses and keys into moves on the board, and serves the game's turn timer,
// repaints and dialogs.

#include "board/RandomSource.h"
#include "play/Game.h"
#include "play/GameWindow.h"
#include "play/SettingsStore.h"
#include "ui/win32/BoardAccessible.h"
#include "ui/win32/RoutedWindow.h"

#include <memory>
#include <string>
#include <windows.h>

namespace karuvo {

class Win32Pictures;

class BoardView : public GameWindow, private AccessibleBoardHost {
  public:
    static constexpr const wchar_t* kClassName = L"KaruvoView";
    static constexpr UINT_PTR kTurnTimerId = 1111;
    // Posted when the board was invalidated: the reader hears what changed once the game's
    // step is over (see CardEvents).
    static constexpr UINT kTellReaderMessage = WM_APP + 1;

    // The services must outlive the view: the game saves its settings when the view goes.
    BoardView(HINSTANCE instance, HWND frame, SettingsStore& settings, RandomSource& random,
              Win32Pictures& pictures);
    ~BoardView() override;
    BoardView(const BoardView&) = delete;
    BoardView& operator=(const BoardView&) = delete;

    HWND handle() const { return window_; }
    Game& game() { return *game_; }
    // The screen's DPI the view draws for; the game's layout is in pixels of 96 DPI.
    UINT dpi() const { return dpi_; }
    // The window moved to a screen of another DPI: everything is drawn anew at its size.
    void setDpi(UINT dpi);
    // The settings command: runs the settings dialog and applies it on OK.
    void OnSettings();

    void startTurnTimer(int milliseconds) override;
    void stopTurnTimer() override;
    void invalidateRect(const Rect& rect) override;
    void invalidateAll() override;
    void showResultDialog(const std::string& result) override;
    void messageBox(const std::string& text) override;
    std::string translate(std::string_view czech) const override;
    void announce(const std::string& text) override;

  private:
    friend LRESULT CALLBACK RoutedWindowProcedure<BoardView>(HWND, UINT, WPARAM, LPARAM);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnPaint();
    void OnLButtonDown(POINT point);
    RECT toScreen(const Rect& rect) const;
    bool OnKeyDown(WPARAM key);
    // The panel's tooltip: the whole of its lines, also a name the panel cuts short.
    void createPanelTip();
    void placePanelTip();
    void updatePanelTip();

    // The screen reader's side (BoardAccessible.h).
    LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);
    void tellReaderLater();
    void tellReader();
    HWND boardWindow() const override { return window_; }
    const Game* boardGame() const override { return game_.get(); }
    std::string boardText(const char* czech) const override { return translate(czech); }
    RECT cardOnScreen(CellPos cell) const override;
    RECT panelOnScreen() const override;
    bool cardAtScreenPoint(POINT point, CellPos& cell) const override;
    void turnCard(CellPos cell) override;
    RECT onScreen(const Rect& rect) const;

    HINSTANCE instance_;
    HWND frame_;
    HWND window_ = nullptr;
    Win32Pictures& pictures_;
    UINT dpi_;
    // The panel's font at the view's scale, made again when the scale changes.
    HFONT panelFont_;
    // The player last used the keys on the board (not the mouse): the frame shows while focused.
    bool keyboardInUse_ = false;
    std::unique_ptr<Game> game_;
    BoardAccessible* accessible_ = nullptr; // made when a reader first asks, held until the end
    CardEvents cardEvents_;
    bool readerToldPending_ = false;
    HWND panelTip_ = nullptr;
    std::wstring panelTipText_; // what the tooltip shows; the tooltip keeps a pointer to it
};

} // namespace karuvo
