#include "ui/win32/Win32Window.h"

#include "RunEnd.h"
#include "files/HostFiles.h"
#include "text/WideText.h"
#include "ui/win32/ControlNames.h"
#include "ui/win32/ScreenDpi.h"

#include <algorithm>
#include <commctrl.h>
#include <string_view>
#include <utility>

namespace installer {

namespace {

// Border styles as the window's style bits. Neither can be resized by dragging: the script owns
// the size. A borderless window keeps its system menu, so the taskbar can still close it.
constexpr LONG_PTR kBorderlessStyle = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr LONG_PTR kSingleStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr LONG_PTR kBorderBits = kBorderlessStyle | kSingleStyle;

// 11 pixels of the script tall, on any screen.
HFONT createWindowFont(UINT dpi) {
    return CreateFontW(-ToScreen(11, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
}

void registerWindowClass(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    // The platform erases the client area in the menu colour before every paint.
    windowClass.hbrBackground = GetSysColorBrush(COLOR_MENU);
    windowClass.lpszClassName = Win32Window::kClassName;
    RegisterClassExW(&windowClass); // fails harmlessly when a second window registers it again
}

// The application's title, as its error reports are captioned: the program's file name without
// its extension. The program may lie in a folder past the classic 260-character limit.
std::wstring applicationTitle() {
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = 0;
    while ((length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()))) == path.size())
        path.resize(path.size() * 2);
    path.resize(length);
    const size_t nameStart = path.find_last_of(L"\\/") + 1; // 0 without a folder
    const std::wstring name = path.substr(nameStart);
    return name.substr(0, name.find_last_of(L'.'));
}

// Sizes keep within what the desktop can show: a script asking for a window of a million pixels
// gets the largest one the system tracks, not a surface the size of the memory.
int clampWidth(int width) {
    return std::clamp(width, 0, GetSystemMetrics(SM_CXMAXTRACK));
}
int clampHeight(int height) {
    return std::clamp(height, 0, GetSystemMetrics(SM_CYMAXTRACK));
}

// Everything but keyboard and client-area mouse input: non-client messages (the close box, the
// title bar) pass, so that the user can still end a script that loops forever.
bool peekAnythingButInput(MSG& message) {
    return PeekMessageW(&message, nullptr, 0, WM_KEYFIRST - 1, PM_REMOVE) ||
           PeekMessageW(&message, nullptr, WM_KEYLAST + 1, WM_MOUSEFIRST - 1, PM_REMOVE) ||
           PeekMessageW(&message, nullptr, WM_MOUSELAST + 1, 0xFFFFFFFF, PM_REMOVE);
}

// The window goes from the screen with its destruction. DestroyWindow would hide a visible window
// first, and before Wine's X11 driver withdraws a window it waits, up to 2 seconds, for a window
// manager to have taken it, which never happens where there is none. A window no longer marked
// visible is destroyed at once.
void destroyWithoutHiding(HWND window) {
    SetWindowLongPtrW(window, GWL_STYLE, GetWindowLongPtrW(window, GWL_STYLE) & ~WS_VISIBLE);
    DestroyWindow(window);
}

int width(const RECT& rect) {
    return rect.right - rect.left;
}
int height(const RECT& rect) {
    return rect.bottom - rect.top;
}

} // namespace

// Sized for the screen's DPI at first; the window's own monitor may have another.
Win32Window::Win32Window(HINSTANCE instance)
    : instance_(instance), dpi_(WindowDpi(nullptr)), font_(createWindowFont(dpi_)) {
    registerWindowClass(instance_, windowProcedure);
    window_ = CreateWindowExW(WS_EX_CONTROLPARENT, kClassName, kCaption,
                              kBorderlessStyle | WS_CLIPCHILDREN, 0, 0, screen(kClientWidth),
                              screen(kClientHeight), nullptr, nullptr, instance_, this);
    if (!window_)
        throw PlatformError("Cannot create the window");
    if (const UINT windowDpi = WindowDpi(window_); windowDpi != dpi_) {
        const RECT bounds = outerBounds();
        onDpiChanged(windowDpi, RECT{bounds.left, bounds.top,
                                     bounds.left + Rescaled(width(bounds), windowDpi, dpi_),
                                     bounds.top + Rescaled(height(bounds), windowDpi, dpi_)});
    }
}

int Win32Window::screen(int length) const {
    return ToScreen(length, dpi_);
}

Win32Window::~Win32Window() {
    if (!delivery_.windowGone())
        destroyWithoutHiding(window_);
    freePicture();
    DeleteObject(font_);
}

void Win32Window::show(int showCommand) {
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
}

int Win32Window::run() {
    MSG message;
    for (;;) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 && !delivery_.windowGone()) {
            onQuitFromOutside();
            continue;
        }
        if (got <= 0)
            return 0;
        if (handleDialogKeys(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Tab, the arrow keys and Return move between and press the controls as in a dialog.
bool Win32Window::handleDialogKeys(MSG& message) {
    return !delivery_.windowGone() &&
           (tabInCreationOrder(message) || IsDialogMessageW(window_, &message));
}

// --- window messages --------------------------------------------------------------------------

LRESULT CALLBACK Win32Window::windowProcedure(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self =
            static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    return self->handleMessage(message, wParam, lParam);
}

LRESULT Win32Window::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        if (wParam == kTickTimer)
            delivery_.tick();
        return 0;
    case WM_PAINT:
        onPaintMessage();
        return 0;
    case WM_COMMAND:
        onCommand(wParam, lParam);
        return 0;
    case kIdleMessage:
        delivery_.idle();
        return 0;
    case WM_CLOSE:
        delivery_.closeRequested();
        return 0;
    case WM_DESTROY:
        onDestroyed();
        return 0;
    case WM_ENDSESSION:
        if (wParam)
            onSessionEnd();
        return 0;
    case WM_DPICHANGED:
        onDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
            keepFocusedControl();
        return DefWindowProcW(window_, message, wParam, lParam);
    case WM_SETFOCUS:
        giveFocusBack();
        return 0;
    default:
        return DefWindowProcW(window_, message, wParam, lParam);
    }
}

void Win32Window::onPaintMessage() {
    PAINTSTRUCT paint;
    paintDc_ = BeginPaint(window_, &paint);
    delivery_.paint();
    paintDc_ = nullptr;
    EndPaint(window_, &paint);
}

void Win32Window::onCommand(WPARAM wParam, LPARAM lParam) {
    // Return on a focused button comes from the dialog manager as IDOK: it presses that button.
    if (LOWORD(wParam) == IDOK && lParam == 0) {
        const HWND focused = GetFocus();
        for (const auto& [id, candidate] : controls_)
            if (candidate.handle == focused && candidate.kind == ControlKind::PushButton)
                delivery_.click(id);
        return;
    }
    if (HIWORD(wParam) != BN_CLICKED || !lParam)
        return;
    const auto button = reinterpret_cast<HWND>(lParam);
    const auto id = ControlId(GetWindowLongPtrW(button, GWLP_ID));
    const auto found = controls_.find(id);
    if (found != controls_.end() && found->second.handle == button)
        delivery_.click(id);
}

// A mouse press into an edit box counts as its click; the box still gets the press, so the caret
// moves where the user clicked.
LRESULT CALLBACK Win32Window::editProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR id, DWORD_PTR window) {
    if (message == WM_LBUTTONDOWN)
        reinterpret_cast<Win32Window*>(window)->delivery_.click(ControlId(id));
    else if (message == WM_GETOBJECT)
        return answerAccessibleEdit(edit, wParam, lParam);
    else if (message == kSpokenNameQuery)
        return reinterpret_cast<Win32Window*>(window)->tellSpokenName(ControlId(id), lParam);
    else if (message == WM_NCDESTROY)
        RemoveWindowSubclass(edit, editProcedure, id);
    return DefSubclassProc(edit, message, wParam, lParam);
}

// The window posts WM_QUIT only once it is destroyed: one that comes before was posted by another
// program, which thereby ends the window's loop as if it had destroyed the window.
void Win32Window::onQuitFromOutside() {
    requestStop(StopReason::WindowDestroyed);
    delivery_.closeRequested();
}

// The session ends once this returns, whatever the window does: the run is ended on the spot.
void Win32Window::onSessionEnd() {
    requestStop(StopReason::Signal);
    if (endNow_)
        endNow_();
    delivery_.closeRequested();
}

void Win32Window::onDestroyed() {
    KillTimer(window_, kTickTimer);
    delivery_.windowDestroyed(); // however it went, nothing reaches the interpreter any more
    PostQuitMessage(0);
}

// Windows suggests where the window goes on the new screen. The window takes it, and the fonts and
// the controls follow, each where the script put it at the new scale; the picture is drawn again
// by the paint that follows.
void Win32Window::onDpiChanged(UINT dpi, const RECT& suggested) {
    dpi_ = dpi;
    const HFONT previous = font_;
    font_ = createWindowFont(dpi_);
    for (const auto& [id, control] : controls_) {
        SendMessageW(control.handle, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        placeControl(control);
    }
    DeleteObject(previous);
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, width(suggested),
                 height(suggested), SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window_, nullptr, TRUE);
}

// --- the toolkit calls of the event delivery ---------------------------------------------------

// An idle installer lets its timer rest, and the process sleeps until something can make a tick
// do work again.
void Win32Window::runTimer(bool running) {
    if (running)
        SetTimer(window_, kTickTimer, 1, nullptr);
    else
        KillTimer(window_, kTickTimer);
}

// One message at a time; input stays in the system's queue, where the message loop finds it once
// the run is over, so nothing needs releasing.
bool Win32Window::pumpSystemEvents() {
    MSG message;
    if (!peekAnythingButInput(message))
        return false;
    if (message.message == WM_QUIT) {
        if (delivery_.windowGone())
            PostQuitMessage(int(message.wParam)); // for the program's own loop
        else
            onQuitFromOutside();
        return false;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
    return true;
}

void Win32Window::releaseHeldInput() {}

void Win32Window::callWhenIdle() {
    PostMessageW(window_, kIdleMessage, 0, 0);
}

void Win32Window::destroyWindow() {
    destroyWithoutHiding(window_);
}

// The controls are disabled one by one rather than the window: a disabled window would take no
// click on its close box either.
void Win32Window::setInputEnabled(bool enabled) {
    for (const auto& [id, control] : controls_)
        EnableWindow(control.handle, enabled);
}

// Message boxes are dialogs of this thread; closing one answers it.
BOOL CALLBACK Win32Window::closeIfBox(HWND candidate, LPARAM) {
    wchar_t className[16] = {};
    GetClassNameW(candidate, className, 16);
    if (std::wstring_view(className) == L"#32770")
        PostMessageW(candidate, WM_CLOSE, 0, 0);
    return TRUE;
}

void Win32Window::endOpenBoxes() {
    EnumThreadWindows(GetCurrentThreadId(), closeIfBox, 0);
}

// --- the window -------------------------------------------------------------------------------

RECT Win32Window::outerBounds() const {
    RECT bounds{};
    GetWindowRect(window_, &bounds);
    return bounds;
}

void Win32Window::moveOuter(int left, int top, int width, int height) {
    SetWindowPos(window_, nullptr, left, top, clampWidth(width), clampHeight(height),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// The window keeps its outer bounds, so the client area gives room to the frame or takes the
// room back.
void Win32Window::setBorderStyle(BorderStyle style) {
    const LONG_PTR wanted = style == BorderStyle::None ? kBorderlessStyle : kSingleStyle;
    const LONG_PTR current = GetWindowLongPtrW(window_, GWL_STYLE);
    if ((current & kBorderBits) == wanted)
        return;
    SetWindowLongPtrW(window_, GWL_STYLE, (current & ~kBorderBits) | wanted);
    SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::setWindowState(WindowState state) {
    if (state == windowState())
        return;
    switch (state) {
    case WindowState::Normal:
        ShowWindow(window_, SW_RESTORE);
        break;
    case WindowState::Maximized:
        ShowWindow(window_, SW_MAXIMIZE);
        break;
    case WindowState::Minimized:
        ShowWindow(window_, SW_MINIMIZE);
        break;
    }
}

WindowState Win32Window::windowState() const {
    if (IsIconic(window_))
        return WindowState::Minimized;
    if (IsZoomed(window_))
        return WindowState::Maximized;
    return WindowState::Normal;
}

// Each changes one of the outer bounds, in the script's pixels; the others stay as the screen has
// them.
void Win32Window::setWidth(int newWidth) {
    const RECT bounds = outerBounds();
    moveOuter(bounds.left, bounds.top, screen(newWidth), height(bounds));
}

void Win32Window::setHeight(int newHeight) {
    const RECT bounds = outerBounds();
    moveOuter(bounds.left, bounds.top, width(bounds), screen(newHeight));
}

void Win32Window::setLeft(int left) {
    const RECT bounds = outerBounds();
    moveOuter(screen(left), bounds.top, width(bounds), height(bounds));
}

void Win32Window::setTop(int top) {
    const RECT bounds = outerBounds();
    moveOuter(bounds.left, screen(top), width(bounds), height(bounds));
}

// --- the picture ------------------------------------------------------------------------------

void Win32Window::freePicture() {
    if (picture_)
        DeleteObject(picture_);
    picture_ = nullptr;
}

int64_t Win32Window::loadPicture(const Bytes& fileName) {
    freePicture();
    const LocalPath localName = localFileName(fileName);
    const HANDLE file = !localName.empty()
                            ? CreateFileW(localName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)
                            : INVALID_HANDLE_VALUE;
    if (file == INVALID_HANDLE_VALUE)
        throw PlatformError("Cannot open file \"" + fileName + "\"");
    LARGE_INTEGER size{};
    GetFileSizeEx(file, &size);
    CloseHandle(file);
    // The system's own loader; a section keeps the pixels as the file has them.
    picture_ = static_cast<HBITMAP>(LoadImageW(nullptr, localName.c_str(), IMAGE_BITMAP, 0, 0,
                                               LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (!picture_)
        throw PlatformError("Bitmap image is not valid: \"" + fileName + "\"");
    return size.QuadPart;
}

void Win32Window::drawPicture(int x, int y) {
    if (!picture_)
        return;
    BITMAP size{};
    GetObjectW(picture_, sizeof size, &size);
    const HDC target = paintDc_ ? paintDc_ : GetDC(window_);
    const HDC source = CreateCompatibleDC(target);
    const HGDIOBJ previous = SelectObject(source, picture_);
    if (dpi_ == kLayoutDpi) {
        BitBlt(target, x, y, size.bmWidth, size.bmHeight, source, 0, 0, SRCCOPY);
    } else {
        // At a whole-number scale each pixel becomes a square of the screen's, which keeps text
        // in a picture as crisp as the window's own; between, each pixel of the screen averages
        // the picture's pixels it covers.
        const bool whole = dpi_ % kLayoutDpi == 0;
        SetStretchBltMode(target, whole ? COLORONCOLOR : HALFTONE);
        SetBrushOrgEx(target, 0, 0, nullptr);
        StretchBlt(target, screen(x), screen(y), screen(size.bmWidth), screen(size.bmHeight),
                   source, 0, 0, size.bmWidth, size.bmHeight, SRCCOPY);
    }
    SelectObject(source, previous);
    DeleteDC(source);
    if (!paintDc_)
        ReleaseDC(window_, target);
}

// --- message boxes ----------------------------------------------------------------------------

// No owner window; the box's own message loop keeps the timer ticking. Not task-modal: that would
// disable the main window, close box and all, and the delivery keeps its controls off meanwhile.
void Win32Window::runMessageBox(const Bytes& text, const Bytes& caption, MessageIcon icon) {
    const UINT iconFlag = icon == MessageIcon::Error ? MB_ICONERROR : 0;
    MessageBoxW(nullptr, wideText(text).c_str(), wideText(caption).c_str(), MB_OK | iconFlag);
}

void Win32Window::runErrorBox(const Bytes& message) {
    MessageBoxW(nullptr, wideText(message).c_str(), applicationTitle().c_str(),
                MB_OK | MB_ICONERROR);
}

// --- controls ---------------------------------------------------------------------------------

// Native children carry no name of their own: the interpreter keeps the names and hands the
// window ids, which become the children's control ids.
ControlId Win32Window::createControl(ControlKind kind, const Bytes&) {
    const ControlId id = nextControlId_++;
    const bool button = kind == ControlKind::PushButton;
    // Siblings clip each other, so what is painted on top is what the z-order says.
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS |
                        (button ? BS_PUSHBUTTON : ES_AUTOHSCROLL);
    const HWND handle =
        CreateWindowExW(button ? 0 : WS_EX_CLIENTEDGE, button ? L"BUTTON" : L"EDIT", L"", style, 0,
                        0, 0, 0, window_, reinterpret_cast<HMENU>(INT_PTR(id)), instance_, nullptr);
    if (!handle)
        throw PlatformError("Cannot create a control");
    putOnTop(handle);
    SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    if (!button) {
        SendMessageW(handle, EM_SETLIMITTEXT, 0, 0); // as long as the system allows
        SetWindowSubclass(handle, editProcedure, UINT_PTR(id), reinterpret_cast<DWORD_PTR>(this));
    }
    EnableWindow(handle, delivery_.inputEnabled());
    controls_[id] = Control{kind, handle, ScriptBounds{}, {}};
    return id;
}

// Which control, and when, the interpreter decides; on a window in the background the control
// gets the focus when the window is activated.
void Win32Window::focusControl(ControlId id) {
    focusTarget_ = control(id).handle;
    if (GetActiveWindow() == window_)
        SetFocus(focusTarget_);
}

// As a dialog does, the window remembers the control that had the focus when it was deactivated
// (by a message box, say) ...
void Win32Window::keepFocusedControl() {
    const HWND focused = GetFocus();
    if (focused && IsChild(window_, focused))
        focusTarget_ = focused;
}

// ... and gives it the focus back when the window gets the focus itself.
void Win32Window::giveFocusBack() {
    if (focusTarget_ && IsChild(window_, focusTarget_) && IsWindowVisible(focusTarget_))
        SetFocus(focusTarget_);
}

// The system puts a new child below its older siblings; a later control lies on top here, as it
// does in the other windows, and so is the one drawn and clicked where controls overlap.
void Win32Window::putOnTop(HWND control) {
    SetWindowPos(control, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The dialog manager tabs in z-order, which now runs from the newest control to the oldest; Tab
// keeps to the order in which the script made them. False when `message` is no Tab for us.
bool Win32Window::tabInCreationOrder(const MSG& message) {
    if (message.message != WM_KEYDOWN || message.wParam != VK_TAB || controls_.empty())
        return false;
    const HWND focused = GetFocus();
    if (focused != window_ && !IsChild(window_, focused))
        return false;
    if (const HWND next = nextInCreationOrder(focused, GetKeyState(VK_SHIFT) < 0)) {
        SetFocus(next);
        // As the dialog manager does, an edit box reached by Tab has its text selected.
        if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
            SendMessageW(next, EM_SETSEL, 0, -1);
    }
    return true;
}

// The next visible and enabled control after `from` (before it, `backwards`), round the end;
// nothing when there is no other.
HWND Win32Window::nextInCreationOrder(HWND from, bool backwards) const {
    std::vector<HWND> order;
    for (const auto& [id, candidate] : controls_)
        order.push_back(candidate.handle);
    if (backwards)
        std::reverse(order.begin(), order.end());
    const auto current = std::find(order.begin(), order.end(), from);
    const auto start = current == order.end() ? order.begin() : current + 1;
    const auto takesFocus = [](HWND control) {
        return IsWindowVisible(control) && IsWindowEnabled(control);
    };
    auto next = std::find_if(start, order.end(), takesFocus);
    if (next == order.end())
        next = std::find_if(order.begin(), start, takesFocus);
    return next == order.end() || next == current ? nullptr : *next;
}

void Win32Window::setAccessibleName(ControlId id, const Bytes& name) {
    control(id); // throws for a control that is not there
    Control& target = controls_[id];
    target.spokenName = wideText(name);
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, target.handle, OBJID_CLIENT, CHILDID_SELF);
}

// Answers an edit box's accessible object (kSpokenNameQuery).
LRESULT Win32Window::tellSpokenName(ControlId id, LPARAM name) const {
    const auto found = controls_.find(id);
    if (found == controls_.end())
        return 0;
    *reinterpret_cast<std::wstring*>(name) = found->second.spokenName;
    return 1;
}

void Win32Window::destroyControl(ControlId id) {
    DestroyWindow(control(id).handle);
    controls_.erase(id);
}

const Win32Window::Control& Win32Window::control(ControlId id) const {
    const auto found = controls_.find(id);
    if (found == controls_.end())
        throw PlatformError("No such control");
    return found->second;
}

Win32Window::Control& Win32Window::control(ControlId id) {
    return const_cast<Control&>(std::as_const(*this).control(id));
}

HWND Win32Window::controlHandle(ControlId id) const {
    return control(id).handle;
}

// The control where the script put it, at the screen's scale.
void Win32Window::placeControl(const Control& control) const {
    const ScriptBounds& at = control.bounds;
    MoveWindow(control.handle, screen(at.left), screen(at.top), std::max(screen(at.width), 0),
               std::max(screen(at.height), 0), TRUE);
}

// The window keeps the script's own numbers, so that rescaling never drifts by a pixel.
void Win32Window::setScriptBounds(ControlId id, const ScriptBounds& bounds) {
    Control& changed = control(id);
    changed.bounds = bounds;
    placeControl(changed);
}

void Win32Window::setBounds(ControlId id, int left, int top, int newWidth, int newHeight) {
    setScriptBounds(id, ScriptBounds{left, top, newWidth, newHeight});
}

void Win32Window::setVisible(ControlId id, bool visible) {
    ShowWindow(control(id).handle, visible ? SW_SHOW : SW_HIDE);
}

void Win32Window::setText(ControlId id, const Bytes& text) {
    SetWindowTextW(control(id).handle, wideText(text).c_str());
}

Bytes Win32Window::text(ControlId id) const {
    const HWND handle = control(id).handle;
    std::wstring text(size_t(GetWindowTextLengthW(handle)) + 1, L'\0');
    text.resize(size_t(GetWindowTextW(handle, text.data(), int(text.size()))));
    return scriptText(text);
}

} // namespace installer
