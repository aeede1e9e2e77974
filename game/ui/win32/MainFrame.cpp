#include "ui/win32/MainFrame.h"

#include "play/FrameFit.h"
#include "play/GameWindow.h"
#include "ui/win32/Dialogs.h"
#include "ui/win32/ScreenDpi.h"
#include "ui/win32/WideText.h"
#include "ui/win32/resource.h"

#include <algorithm>
#include <commctrl.h>
#include <commdlg.h>
#include <cwchar>
#include <stdexcept>

namespace karuvo {

namespace {

// A caption, a system menu and a minimise box: no sizing border, no maximise box.
constexpr DWORD kFrameStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr int kIndicatorWidth = 44;
constexpr UINT kIndicatorKeys[] = {VK_CAPITAL, VK_NUMLOCK, VK_SCROLL};
constexpr UINT kIndicatorTexts[] = {ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

void RegisterFrameClass(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDR_MAINFRAME));
    windowClass.hIconSm = static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON, 16, 16, 0));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszMenuName = MAKEINTRESOURCEW(IDR_MAINFRAME);
    windowClass.lpszClassName = MainFrame::kClassName;
    RegisterClassExW(&windowClass);
}

// The prompt of a menu item: its string up to the newline (the rest is a short name).
std::wstring PromptOf(HINSTANCE instance, UINT id) {
    const std::wstring text = LoadResourceString(instance, id);
    return text.substr(0, text.find(L'\n'));
}

// The caption: the first field of the frame's string 128.
std::wstring Caption(HINSTANCE instance) {
    return PromptOf(instance, IDR_MAINFRAME);
}

} // namespace

MainFrame::MainFrame(HINSTANCE instance, SettingsStore& settings, RandomSource& random,
                     Win32Pictures& pictures)
    : instance_(instance), settings_(settings), random_(random), pictures_(pictures),
      windowDpi_(WindowDpi(nullptr)), scale_(windowDpi_) {
    RegisterFrameClass(instance_, RoutedWindowProcedure<MainFrame>);
    accelerators_ = LoadAcceleratorsW(instance_, MAKEINTRESOURCEW(IDR_MAINFRAME));
    // No position of its own: a popup window opens at the top-left corner of the screen. Its
    // size is the screen's first guess; the window's own monitor and DPI decide it below.
    window_ = CreateWindowExW(0, kClassName, Caption(instance_).c_str(), kFrameStyle, 0, 0,
                              ToScreen(kFrameOuterSize.width, scale_),
                              ToScreen(kFrameOuterSize.height, scale_), nullptr, nullptr, instance_,
                              this);
    if (!window_)
        throw std::runtime_error("Cannot create the game's window");
    windowDpi_ = WindowDpi(window_);
    RECT bounds{};
    GetWindowRect(window_, &bounds);
    fitToWorkArea(bounds);
}

MainFrame::~MainFrame() {
    if (!destroyed_)
        DestroyWindow(window_);
    if (statusFont_)
        DeleteObject(statusFont_);
}

void MainFrame::show(int showCommand) {
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
}

bool MainFrame::translateAccelerator(MSG& message) {
    return !destroyed_ && TranslateAcceleratorW(window_, accelerators_, &message);
}

int MainFrame::run() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (translateAccelerator(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
        updateIndicators();
    }
    return int(message.wParam);
}

LRESULT MainFrame::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return OnCreate() ? 0 : -1;
    case WM_SIZE:
        layOut();
        return 0;
    case WM_DPICHANGED:
        OnDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_ENTERSIZEMOVE:
        movingByHand_ = true;
        return 0;
    case WM_EXITSIZEMOVE:
        movingByHand_ = false;
        refitOnAnotherMonitor();
        return 0;
    case WM_MOVE:
        if (!movingByHand_)
            refitOnAnotherMonitor();
        return 0;
    case WM_DISPLAYCHANGE:
        refit();
        return 0;
    case WM_SETTINGCHANGE:
        if (wParam == SPI_SETWORKAREA)
            refit();
        return DefWindowProcW(window_, message, wParam, lParam);
    case WM_SETFOCUS:
        if (view_)
            SetFocus(view_->handle());
        return 0;
    case WM_COMMAND:
        OnCommand(LOWORD(wParam));
        return 0;
    case WM_MENUSELECT:
        OnMenuSelect(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
        return 0;
    case WM_EXITMENULOOP:
        showMessage(LoadResourceString(instance_, IDS_IDLE_MESSAGE));
        return 0;
    case WM_DESTROY:
        view_.reset(); // saves the settings
        destroyed_ = true;
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window_, message, wParam, lParam);
    }
}

bool MainFrame::OnCreate() {
    statusBar_ =
        CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, window_,
                        reinterpret_cast<HMENU>(INT_PTR(IDC_STATUS_BAR)), instance_, nullptr);
    if (!statusBar_)
        return false;
    divideStatusBar();
    showMessage(LoadResourceString(instance_, IDS_IDLE_MESSAGE));
    updateIndicators();
    view_ = std::make_unique<BoardView>(instance_, window_, settings_, random_, pictures_);
    layOut();
    return true;
}

// The message pane stretches; the three lock-key panes keep the right edge.
void MainFrame::divideStatusBar() {
    RECT client{};
    GetClientRect(window_, &client);
    const int pane = ToScreen(kIndicatorWidth, scale_);
    const int edges[] = {client.right - 3 * pane, client.right - 2 * pane, client.right - pane, -1};
    SendMessageW(statusBar_, SB_SETPARTS, 4, reinterpret_cast<LPARAM>(edges));
}

namespace {

// The system's status font, which it sized for its own DPI, at the window's.
HFONT CreateStatusFont(UINT dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return nullptr;
    metrics.lfStatusFont.lfHeight =
        Rescaled(metrics.lfStatusFont.lfHeight, dpi, WindowDpi(nullptr));
    return CreateFontIndirectW(&metrics.lfStatusFont);
}

} // namespace

// Windows suggests where the window goes on the new screen; the frame goes there, at the
// largest scale that fits that screen.
void MainFrame::OnDpiChanged(UINT dpi, const RECT& suggested) {
    windowDpi_ = dpi;
    fitToWorkArea(suggested);
}

void MainFrame::refit() {
    RECT bounds{};
    GetWindowRect(window_, &bounds);
    fitToWorkArea(bounds);
}

// Moved to another monitor, by hand or by a key, the frame takes the scale that fits there.
void MainFrame::refitOnAnotherMonitor() {
    if (monitor_ && MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST) != monitor_)
        refit();
}

namespace {

RECT WorkAreaNear(const RECT& bounds) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromRect(&bounds, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

// The caption, menu and borders the system draws around the client area, at its own scale.
Size ChromeOf(HWND window) {
    RECT outer{}, client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    return Size{int(outer.right - outer.left) - client.right,
                int(outer.bottom - outer.top) - client.bottom};
}

// `start` moved the least so that `length` from it lies between `low` and `high`; at `low` when
// it cannot.
int Clamped(int start, int length, int low, int high) {
    return std::max(low, std::min(start, high - length));
}

} // namespace

// The largest scale up to the window's DPI at which the frame fits the work area of the monitor
// nearest `wanted`, placed as near `wanted` as the work area lets it.
void MainFrame::fitToWorkArea(const RECT& wanted) {
    const RECT work = WorkAreaNear(wanted);
    const Size room{int(work.right - work.left), int(work.bottom - work.top)};
    const Size chrome = ChromeOf(window_);
    const int dpi = int(windowDpi_);
    setScale(UINT(largestScaleThatFits(dpi, int(kLayoutDpi), room, chrome, dpi)));
    const Size size = frameSizeAt(int(scale_), int(kLayoutDpi), chrome, dpi);
    const int left = Clamped(wanted.left, size.width, work.left, work.right);
    const int top = Clamped(wanted.top, size.height, work.top, work.bottom);
    monitor_ = MonitorFromRect(&work, MONITOR_DEFAULTTONEAREST);
    SetWindowPos(window_, nullptr, left, top, size.width, size.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    divideStatusBar();
    layOut();
}

// The status bar and the view follow the scale.
void MainFrame::setScale(UINT scale) {
    const bool changed = scale != scale_;
    scale_ = scale;
    if (changed || !statusFont_) {
        if (const HFONT font = CreateStatusFont(scale)) {
            SendMessageW(statusBar_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
            if (statusFont_)
                DeleteObject(statusFont_);
            statusFont_ = font;
        }
    }
    if (view_ && view_->dpi() != scale)
        view_->setDpi(scale);
}

// The view fills the client area above the status bar, when that is shown.
void MainFrame::layOut() {
    if (!view_)
        return;
    RECT client{};
    GetClientRect(window_, &client);
    int bottom = client.bottom;
    if (statusBarShown()) {
        SendMessageW(statusBar_, WM_SIZE, 0, 0); // the bar sizes itself to the frame's bottom
        RECT bar{};
        GetWindowRect(statusBar_, &bar);
        bottom -= bar.bottom - bar.top;
    }
    MoveWindow(view_->handle(), 0, 0, client.right, bottom, TRUE);
}

void MainFrame::OnCommand(UINT command) {
    switch (command) {
    case ID_FILE_NEW:
        view_->game().OnNewGame();
        break;
    case ID_SETTINGS:
        view_->OnSettings();
        break;
    case ID_APP_ABOUT:
        ShowAbout(instance_, window_);
        break;
    case ID_FILE_OPEN:
        OnFileOpen();
        break;
    case ID_APP_EXIT:
        SendMessageW(window_, WM_CLOSE, 0, 0);
        break;
    case ID_VIEW_STATUS_BAR:
        toggleStatusBar();
        break;
    case ID_READ_STATE:
        view_->game().OnReadState();
        break;
    default:
        // Save, the edit commands and the panes: the document holds nothing, and nothing is
        // ever written.
        break;
    }
}

void MainFrame::toggleStatusBar() {
    const bool shown = !statusBarShown();
    ShowWindow(statusBar_, shown ? SW_SHOW : SW_HIDE);
    CheckMenuItem(GetMenu(window_), ID_VIEW_STATUS_BAR, shown ? MF_CHECKED : MF_UNCHECKED);
    layOut();
}

// Its own flag: IsWindowVisible also asks the frame, which is hidden while it is being created.
bool MainFrame::statusBarShown() const {
    return statusBar_ && (GetWindowLongPtrW(statusBar_, GWL_STYLE) & WS_VISIBLE);
}

void MainFrame::OnMenuSelect(UINT item, UINT flags, HMENU menu) {
    if (flags == 0xFFFF && !menu) {
        showMessage(LoadResourceString(instance_, IDS_IDLE_MESSAGE)); // the menu closed
        return;
    }
    if (flags & (MF_POPUP | MF_SEPARATOR)) {
        showMessage(L"");
        return;
    }
    const UINT id = item >= SC_SIZE ? IDS_FIRST_SYSTEM_PROMPT + (item - SC_SIZE) / 16 : item;
    showMessage(PromptOf(instance_, id));
}

void MainFrame::showMessage(const std::wstring& text) {
    if (statusBar_)
        SendMessageW(statusBar_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void MainFrame::updateIndicators() {
    if (!statusBar_)
        return;
    unsigned locks = 0;
    for (int i = 0; i < 3; ++i)
        if (GetKeyState(int(kIndicatorKeys[i])) & 1)
            locks |= 1u << i;
    if (locks == shownLocks_)
        return;
    shownLocks_ = locks;
    for (int i = 0; i < 3; ++i) {
        const std::wstring text =
            (locks >> i) & 1 ? LoadResourceString(instance_, kIndicatorTexts[i]) : L"";
        SendMessageW(statusBar_, SB_SETTEXTW, WPARAM(i + 1),
                     reinterpret_cast<LPARAM>(text.c_str()));
    }
}

// A chosen file only names the document: nothing is read from it and the game goes on.
void MainFrame::OnFileOpen() {
    wchar_t path[MAX_PATH] = {};
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = window_;
    dialog.lpstrFilter = L"*.*\0*.*\0";
    dialog.lpstrFile = path;
    dialog.nMaxFile = MAX_PATH;
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    if (GetOpenFileNameW(&dialog) && OpenDocument(instance_, window_, path))
        view_->invalidateAll();
}

bool OpenDocument(HINSTANCE instance, HWND owner, const std::wstring& path) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return true;
    }
    wchar_t text[MAX_PATH + 64] = {};
    std::swprintf(text, MAX_PATH + 64, LoadResourceString(instance, IDS_CANNOT_OPEN).c_str(),
                  path.c_str());
    MessageBoxW(owner, text, LoadResourceString(instance, IDS_APP_TITLE).c_str(),
                MB_OK | MB_ICONEXCLAMATION);
    return false;
}

} // namespace karuvo
