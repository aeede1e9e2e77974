#pragma once
// The installer's real window on Windows: Platform carried out with the Win32 API alone. It owns
// the top-level window, the 1 ms timer that drives the interpreter, the loaded picture, the
// script's controls (native BUTTON and EDIT children) and the message boxes, and it reports the
// window's messages (WM_TIMER, WM_PAINT, WM_COMMAND, WM_CLOSE; a WM_QUIT or WM_ENDSESSION from
// outside ends the run as the close box does) to its EventDelivery, which decides when they reach
// the interpreter. The script's sizes and places are pixels of a 96-DPI screen: the
// window shows them, the fonts and the picture at its screen's DPI, and follows a move to a screen
// of another DPI (WM_DPICHANGED), so that a script sees no difference.

#include "window/EventDelivery.h"

#include <functional>
#include <map>
#include <string>
#include <vector>
#include <windows.h>

namespace installer {

class Win32Window : public DeliveringWindow {
  public:
    static constexpr int kClientWidth = 387;
    static constexpr int kClientHeight = 315;
    static constexpr const wchar_t* kCaption = L"Tarvendi instalacni program v.1.02 beta";
    static constexpr const wchar_t* kClassName = L"TarvendiInstallerWindow";
    static constexpr UINT_PTR kTickTimer = 1;
    // Posted for the delivery's idle call: whatever waited for the message loop is done then.
    static constexpr UINT kIdleMessage = WM_APP + 1;
    // Child window ids of the script's controls start here; the ids never come back.
    static constexpr ControlId kFirstControlId = 1000;

    // Creates the window, hidden, borderless at (0, 0) with the form's client size.
    explicit Win32Window(HINSTANCE instance);
    ~Win32Window() override;
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    void show(int showCommand);
    // The message loop of the program; returns when the window is gone. A WM_QUIT another program
    // posts ends the run as the close box does.
    int run();
    // What the session ending (WM_ENDSESSION) does before the process is ended: end the run on the
    // spot, as the program's main would after the loop. Without it the window only closes.
    void whenSessionEnds(std::function<void()> endNow) { endNow_ = std::move(endNow); }
    // What that loop does first with each message: the keys that move between and press the
    // controls, as in a dialog. True when the message was used up.
    bool handleDialogKeys(MSG& message);
    HWND handle() const { return window_; }
    HWND controlHandle(ControlId control) const;
    bool isClosed() const { return delivery_.closed(); }
    // The DPI of the screen the window is shown on.
    UINT dpi() const { return dpi_; }

    void setBorderStyle(BorderStyle style) override;
    void setWindowState(WindowState state) override;
    WindowState windowState() const override;
    void setWidth(int width) override;
    void setHeight(int height) override;
    void setLeft(int left) override;
    void setTop(int top) override;

    int64_t loadPicture(const Bytes& fileName) override;
    void drawPicture(int x, int y) override;

    ControlId createControl(ControlKind kind, const Bytes& name) override;
    void destroyControl(ControlId control) override;
    void setBounds(ControlId control, int left, int top, int width, int height) override;
    void setVisible(ControlId control, bool visible) override;
    void setText(ControlId control, const Bytes& text) override;
    Bytes text(ControlId control) const override;
    void setAccessibleName(ControlId control, const Bytes& name) override;
    void focusControl(ControlId control) override;

  private:
    // Where the script put a control, in its own pixels.
    struct ScriptBounds {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
    };
    struct Control {
        ControlKind kind;
        HWND handle;
        ScriptBounds bounds;
        std::wstring spokenName; // an edit box's, for screen readers (ControlNames.h)
    };

    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void onPaintMessage();
    void onCommand(WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK editProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR id, DWORD_PTR window);
    void onDestroyed();
    void onQuitFromOutside();
    void onSessionEnd();
    void onDpiChanged(UINT dpi, const RECT& suggested);
    void placeControl(const Control& control) const;
    int screen(int length) const;
    LRESULT tellSpokenName(ControlId id, LPARAM name) const;

    // The toolkit calls.
    void runTimer(bool running) override;
    bool pumpSystemEvents() override;
    void releaseHeldInput() override;
    void callWhenIdle() override;
    void destroyWindow() override;
    void runMessageBox(const Bytes& text, const Bytes& caption, MessageIcon icon) override;
    void runErrorBox(const Bytes& message) override;
    void setInputEnabled(bool enabled) override;
    void endOpenBoxes() override;
    static BOOL CALLBACK closeIfBox(HWND candidate, LPARAM);

    RECT outerBounds() const;
    void moveOuter(int left, int top, int width, int height);
    const Control& control(ControlId id) const;
    Control& control(ControlId id);
    void setScriptBounds(ControlId id, const ScriptBounds& bounds);
    static void putOnTop(HWND control);
    bool tabInCreationOrder(const MSG& message);
    void keepFocusedControl();
    void giveFocusBack();
    HWND nextInCreationOrder(HWND from, bool backwards) const;
    void freePicture();

    HINSTANCE instance_;
    UINT dpi_;
    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    HBITMAP picture_ = nullptr;
    HDC paintDc_ = nullptr; // the window's DC while WM_PAINT is handled
    std::map<ControlId, Control> controls_;
    ControlId nextControlId_ = kFirstControlId;
    std::function<void()> endNow_;
    HWND focusTarget_ = nullptr; // the control that gets the focus when the window does
};

} // namespace installer
