#include "ui/win32/BoardView.h"

#include "ui/win32/Dialogs.h"
#include "ui/win32/GdiDrawContext.h"
#include "ui/win32/Language.h"
#include "ui/win32/ScreenDpi.h"
#include "ui/win32/WideText.h"
#include "ui/win32/Win32Pictures.h"
#include "ui/win32/resource.h"

#include <commctrl.h>
#include <optional>
#include <stdexcept>
#include <utility>

namespace karuvo {

namespace {

void RegisterViewClass(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // Every invalidation erases: emptied cells show the window colour.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = BoardView::kClassName;
    RegisterClassExW(&windowClass); // fails harmlessly when a second view registers it again
}

// In the layout's pixels: the characters' height without the room above them.
constexpr int kPanelTextHeight = 13;

// The system's face for messages, bold, at a height that leaves the panel's lines, 20 pixels of
// the layout apart, clear of each other; at the screen's size for `dpi`.
HFONT CreatePanelFont(UINT dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    LOGFONTW font{};
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        font = metrics.lfMessageFont;
    font.lfHeight = -ToScreen(kPanelTextHeight, dpi);
    font.lfWidth = 0;
    font.lfWeight = FW_BOLD;
    font.lfQuality = DEFAULT_QUALITY;
    return CreateFontIndirectW(&font);
}

std::optional<FocusMove> FocusMoveOf(WPARAM key) {
    const bool control = GetKeyState(VK_CONTROL) < 0;
    switch (key) {
    case VK_LEFT:
        return FocusMove::Left;
    case VK_RIGHT:
        return FocusMove::Right;
    case VK_UP:
        return FocusMove::Up;
    case VK_DOWN:
        return FocusMove::Down;
    case VK_HOME:
        return control ? FocusMove::BoardStart : FocusMove::RowStart;
    case VK_END:
        return control ? FocusMove::BoardEnd : FocusMove::RowEnd;
    case VK_PRIOR:
        return FocusMove::ColumnTop;
    case VK_NEXT:
        return FocusMove::ColumnBottom;
    default:
        return std::nullopt;
    }
}

} // namespace

BoardView::BoardView(HINSTANCE instance, HWND frame, SettingsStore& settings, RandomSource& random,
                     Win32Pictures& pictures)
    : instance_(instance), frame_(frame), pictures_(pictures), dpi_(WindowDpi(frame)),
      panelFont_(CreatePanelFont(dpi_)) {
    RegisterViewClass(instance_, RoutedWindowProcedure<BoardView>);
    window_ = CreateWindowExW(WS_EX_CLIENTEDGE, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                              0, 0, 0, 0, frame_, nullptr, instance_, this);
    if (!window_)
        throw std::runtime_error("Cannot create the game's view");
    game_ = std::make_unique<Game>(*this, settings, random, pictures);
    cardEvents_.update(*game_, window_, false); // what a reader meets first
    createPanelTip();
}

void BoardView::setDpi(UINT dpi) {
    dpi_ = dpi;
    pictures_.dropScaledArt();
    if (const HFONT font = CreatePanelFont(dpi_)) {
        DeleteObject(panelFont_);
        panelFont_ = font;
    }
    placePanelTip();
    invalidateAll();
}

namespace {

TTTOOLINFOW PanelTool(HWND view) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = view;
    tool.uId = 1;
    return tool;
}

} // namespace

// The tooltip watches the mouse over the panel itself (it subclasses the view). Its lines are
// the panel's, one under the other: the width it may take is the screen's.
void BoardView::createPanelTip() {
    panelTip_ =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance_, nullptr);
    if (!panelTip_)
        return; // the game plays on without it
    panelTipText_ = Wide(game_->PanelText());
    TTTOOLINFOW tool = PanelTool(window_);
    tool.rect = toScreen(game_->InfoRect());
    tool.lpszText = panelTipText_.data();
    SendMessageW(panelTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(panelTip_, TTM_SETMAXTIPWIDTH, 0, GetSystemMetrics(SM_CXSCREEN));
}

void BoardView::placePanelTip() {
    if (!panelTip_)
        return;
    TTTOOLINFOW tool = PanelTool(window_);
    tool.rect = toScreen(game_->InfoRect());
    SendMessageW(panelTip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
}

// After each step of the game, when the panel may have changed.
void BoardView::updatePanelTip() {
    if (!panelTip_)
        return;
    std::wstring text = Wide(game_->PanelText());
    if (text == panelTipText_)
        return;
    panelTipText_ = std::move(text);
    TTTOOLINFOW tool = PanelTool(window_);
    tool.lpszText = panelTipText_.data();
    SendMessageW(panelTip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

// The game goes first: it stops its timer and saves its settings through this view.
BoardView::~BoardView() {
    game_.reset();
    if (accessible_) {
        accessible_->disconnect();
        accessible_->Release();
    }
    // Owned by the frame, it may have gone with it.
    if (IsWindow(panelTip_))
        DestroyWindow(panelTip_);
    if (IsWindow(window_))
        DestroyWindow(window_);
    DeleteObject(panelFont_);
}

LRESULT BoardView::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // While the window is being made there is no game yet, and after WM_DESTROY there is none.
    if (!game_)
        return DefWindowProcW(window_, message, wParam, lParam);
    switch (message) {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown(POINT{short(LOWORD(lParam)), short(HIWORD(lParam))});
        return 0;
    case WM_TIMER:
        // Every timer event of the view is the turn timer's; the game stops it first.
        game_->OnTimer();
        return 0;
    case WM_KEYDOWN:
        if (OnKeyDown(wParam))
            return 0;
        break;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
        game_->ShowFocus(keyboardInUse_);
        NotifyWinEvent(EVENT_OBJECT_FOCUS, window_, OBJID_CLIENT, cardChild(game_->Focus()));
        return 0;
    case WM_GETOBJECT:
        return OnGetObject(wParam, lParam);
    case kTellReaderMessage:
        tellReader();
        return 0;
    case WM_KILLFOCUS:
        game_->ShowFocus(false);
        return 0;
    case WM_DESTROY:
        // The window goes before its owner object: the game saves now, while it can still stop
        // its timer on a live window.
        game_.reset();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void BoardView::OnPaint() {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window_, &paint);
    RECT client{};
    GetClientRect(window_, &client);
    const HGDIOBJ previousFont = SelectObject(dc, panelFont_);
    {
        GdiDrawContext context(dc, pictures_, int(client.right), dpi_);
        game_->OnDraw(context);
    }
    SelectObject(dc, previousFont);
    EndPaint(window_, &paint);
}

void BoardView::OnLButtonDown(POINT point) {
    SetFocus(window_);
    keyboardInUse_ = false;
    game_->ShowFocus(false);
    game_->OnLButtonDown(Point{ToLayout(point.x, dpi_), ToLayout(point.y, dpi_)});
}

bool BoardView::OnKeyDown(WPARAM key) {
    if (const std::optional<FocusMove> move = FocusMoveOf(key)) {
        game_->MoveFocus(*move);
    } else if (key == VK_SPACE || key == VK_RETURN) {
        game_->OnTurnFocusedCard();
    } else {
        return false;
    }
    keyboardInUse_ = true;
    return true;
}

// Setting the timer again replaces it, with the new delay.
void BoardView::startTurnTimer(int milliseconds) {
    SetTimer(window_, kTurnTimerId, UINT(milliseconds), nullptr);
}

void BoardView::stopTurnTimer() {
    KillTimer(window_, kTurnTimerId);
}

// Every screen pixel the layout's rectangle touches, so that no edge of a card is left behind.
RECT BoardView::toScreen(const Rect& rect) const {
    const int dpi = int(dpi_), layoutDpi = int(kLayoutDpi);
    const auto floor = [&](int layout) { return layout * dpi / layoutDpi; };
    const auto ceiling = [&](int layout) { return (layout * dpi + layoutDpi - 1) / layoutDpi; };
    return {floor(rect.left), floor(rect.top), ceiling(rect.right()), ceiling(rect.bottom())};
}

void BoardView::invalidateRect(const Rect& rect) {
    const RECT area = toScreen(rect);
    InvalidateRect(window_, &area, TRUE);
    tellReaderLater();
}

void BoardView::invalidateAll() {
    InvalidateRect(window_, nullptr, TRUE);
    tellReaderLater();
}

void BoardView::showResultDialog(const std::string& result) {
    ShowResult(instance_, frame_, result);
}

void BoardView::messageBox(const std::string& text) {
    MessageBoxW(frame_, Wide(text).c_str(), LoadResourceString(instance_, IDS_APP_TITLE).c_str(),
                MB_OK);
}

std::string BoardView::translate(std::string_view czech) const {
    return TextInResourceLanguage(instance_, czech);
}

// --- the screen reader's side ---------------------------------------------------------------

LRESULT BoardView::OnGetObject(WPARAM wParam, LPARAM lParam) {
    if (LONG(lParam) != OBJID_CLIENT)
        return DefWindowProcW(window_, WM_GETOBJECT, wParam, lParam);
    if (!accessible_)
        accessible_ = new BoardAccessible(*this);
    return LresultFromObject(__uuidof(IAccessible), wParam, accessible_);
}

// The game invalidates what it changes, often a card at a time within one step: the reader is
// told once, when the step is over.
void BoardView::tellReaderLater() {
    if (readerToldPending_)
        return;
    readerToldPending_ = PostMessageW(window_, kTellReaderMessage, 0, 0);
}

void BoardView::tellReader() {
    readerToldPending_ = false;
    updatePanelTip();
    cardEvents_.update(*game_, window_, GetFocus() == window_);
}

// The game's words for what a player cannot see: the reader hears the new name of the item of the
// slot the game said them in, which keeps them while the next are said on the others.
void BoardView::announce(const std::string&) {
    if (!game_)
        return;
    const LONG item = announcementChild(game_->Said().LastSlot());
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window_, OBJID_CLIENT, item);
    NotifyWinEvent(EVENT_SYSTEM_ALERT, window_, OBJID_CLIENT, item);
}

// The layout's rectangle at the window's DPI, in screen coordinates: where the reader's user sees
// it.
RECT BoardView::onScreen(const Rect& rect) const {
    RECT area = toScreen(rect);
    MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&area), 2);
    return area;
}

RECT BoardView::cardOnScreen(CellPos cell) const {
    return onScreen(Rect(CardTopLeft(cell.column, cell.row), {kCardSize, kCardSize}));
}

RECT BoardView::panelOnScreen() const {
    return onScreen(game_->InfoRect());
}

bool BoardView::cardAtScreenPoint(POINT point, CellPos& cell) const {
    for (std::uint8_t row = 0; row < kBoardCells; ++row)
        for (std::uint8_t column = 0; column < kBoardCells; ++column) {
            const RECT card = cardOnScreen({column, row});
            if (PtInRect(&card, point)) {
                cell = {column, row};
                return true;
            }
        }
    return false;
}

void BoardView::turnCard(CellPos cell) {
    const Point topLeft = CardTopLeft(cell.column, cell.row);
    game_->OnLButtonDown(Point{topLeft.x + kCardSize / 2, topLeft.y + kCardSize / 2});
}

void BoardView::OnSettings() {
    if (const std::optional<Settings> chosen =
            AskSettings(instance_, frame_, game_->CurrentSettings(), pictures_.decoder()))
        game_->ApplySettings(*chosen);
}

} // namespace karuvo
