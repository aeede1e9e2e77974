#pragma once
// The installer's real window on Windows: Platform carried out with the Win32 API alone. It owns
// the top-level window, the 1 ms timer that drives the interpreter, the loaded picture, the
// script's controls (native BUTTON and EDIT children) and the message boxes, and it turns the
// window's messages (WM_TIMER, WM_PAINT, WM_COMMAND, WM_CLOSE) into WindowEvents.

#include "window/Platform.h"

#include <map>
#include <string>
#include <vector>
#include <windows.h>

namespace installer {

class Win32Window : public Platform {
  public:
    static constexpr int kClientWidth = 387;
    static constexpr int kClientHeight = 315;
    static constexpr const wchar_t* kCaption = L"Tarvendi instalacni program v.1.02 beta";
    static constexpr const wchar_t* kClassName = L"TarvendiInstallerWindow";
    static constexpr UINT_PTR kTickTimer = 1;
    // Posted by close(): the window goes once control is back in the message loop.
    static constexpr UINT kCloseMessage = WM_APP + 1;
    // Shows the error reports that waited for the end of a paint or a run's breather.
    static constexpr UINT kShowReportsMessage = WM_APP + 2;
    // Child window ids of the script's controls start here; the ids never come back.
    static constexpr ControlId kFirstControlId = 1000;

    // Creates the window, hidden, borderless at (0, 0) with the form's client size.
    explicit Win32Window(HINSTANCE instance);
    ~Win32Window() override;
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Hands ticks, paints and clicks to `events` from now on and starts the timer.
    void attach(WindowEvents& events);
    void show(int showCommand);
    // The message loop of the program; returns when the window is gone.
    int run();
    // What that loop does first with each message: the keys that move between and press the
    // controls, as in a dialog. True when the message was used up.
    bool handleDialogKeys(MSG& message);
    HWND handle() const { return window_; }
    HWND controlHandle(ControlId control) const;
    bool isClosed() const { return closed_; }

    void setBorderStyle(BorderStyle style) override;
    void setWindowState(WindowState state) override;
    WindowState windowState() const override;
    void setWidth(int width) override;
    void setHeight(int height) override;
    void setLeft(int left) override;
    void setTop(int top) override;
    void close() override;
    void setTicksNeeded(bool needed) override;

    void loadPicture(const Bytes& fileName) override;
    void drawPicture(int x, int y) override;

    MessageButton messageBox(const Bytes& text, const Bytes& caption, MessageIcon icon) override;
    void showErrorReport(const Bytes& message) override;

    ControlId createControl(ControlKind kind, const Bytes& name) override;
    void destroyControl(ControlId control) override;
    void setBounds(ControlId control, int left, int top, int width, int height) override;
    void setControlWidth(ControlId control, int width) override;
    void setControlHeight(ControlId control, int height) override;
    void setControlTop(ControlId control, int top) override;
    void setControlLeft(ControlId control, int left) override;
    void setVisible(ControlId control, bool visible) override;
    void setText(ControlId control, const Bytes& text) override;
    Bytes text(ControlId control) const override;

    bool processSystemEvents() override;

  private:
    struct Control {
        ControlKind kind;
        HWND handle;
    };

    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void onPaintMessage();
    void onCommand(WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK editProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR id, DWORD_PTR window);
    void onCloseBox();
    void onDestroyed();

    void deliverTick();
    void deliverClick(ControlId control);
    void deliverHeldClicks();
    // Runs a call into the interpreter; an error that escapes it gets the default error report.
    template <class Call> void reportingEscapes(Call call);
    void showPendingReports();
    void destroyWhenIdle();

    RECT outerBounds() const;
    void moveOuter(int left, int top, int width, int height);
    const Control& control(ControlId id) const;
    RECT controlBounds(ControlId id) const;
    static void putOnTop(HWND control);
    bool tabInCreationOrder(const MSG& message);
    HWND nextInCreationOrder(HWND from, bool backwards) const;
    void freePicture();

    HINSTANCE instance_;
    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    HBITMAP picture_ = nullptr;
    HDC paintDc_ = nullptr; // the window's DC while WM_PAINT is handled
    std::map<ControlId, Control> controls_;
    ControlId nextControlId_ = kFirstControlId;
    WindowEvents* events_ = nullptr;
    int tickDepth_ = 0; // ticks in progress (a message box inside a tick lets more in)
    bool inSystemEvents_ = false;
    bool closeRequested_ = false; // the script asked to close; done when no tick runs
    bool closed_ = false;         // the window is closed for the interpreter: no more events
    bool destroyed_ = false;
    std::vector<Bytes> pendingReports_; // escaped errors waiting for a moment to be shown
    std::vector<ControlId> heldClicks_; // clicks that came while a run let the system breathe
};

} // namespace installer
