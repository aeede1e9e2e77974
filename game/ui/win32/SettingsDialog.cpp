#include "ui/win32/SettingsDialog.h"

#include "play/ComputerPlayer.h"
#include "play/SettingsRules.h"
#include "ui/win32/Dialogs.h"
#include "ui/win32/ScreenDpi.h"
#include "ui/win32/WideText.h"
#include "ui/win32/resource.h"

#include <algorithm>
#include <commctrl.h>
#include <cwchar>
#include <string>
#include <utility>

namespace karuvo {

namespace {

RECT PictureRect(HWND dialog, SettingsPicture picture) {
    RECT base{0, 0, 4, 8}; // four dialog units across and eight down are one base unit each
    MapDialogRect(dialog, &base);
    const Rect at = SettingsPictureRect(picture, base.right, base.bottom);
    // The place follows the dialog's font; the picture's size follows the screen.
    const UINT dpi = WindowDpi(dialog);
    return {at.left, at.top, at.left + ToScreen(at.width, dpi), at.top + ToScreen(at.height, dpi)};
}

// The built-in picture for the dialog's screen: its art at twice the size above 96 DPI.
HBITMAP LoadPictureFor(PictureDecoder& decoder, HWND dialog, int resourceId) {
    if (WindowDpi(dialog) > kLayoutDpi)
        if (const HBITMAP sharp = decoder.doubleSize(resourceId))
            return sharp;
    return decoder.builtIn(resourceId);
}

std::wstring Formatted(const std::wstring& format, int first, int second = 0) {
    wchar_t text[256] = {};
    std::swprintf(text, 256, format.c_str(), first, second);
    return text;
}

// A child's bounds in its dialog's client coordinates.
RECT BoundsInDialog(HWND dialog, int id) {
    RECT bounds{};
    GetWindowRect(GetDlgItem(dialog, id), &bounds);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

void MoveChild(HWND dialog, int id, int left, int width) {
    const RECT bounds = BoundsInDialog(dialog, id);
    MoveWindow(GetDlgItem(dialog, id), left, bounds.top, width, bounds.bottom - bounds.top, TRUE);
}

// How wide `text` is in the window's own font, on one line.
int TextWidth(HWND window, const std::wstring& text) {
    const HDC dc = GetDC(window);
    const HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return size.cx;
}

// The width an edit box needs to take any number of `digits` digits whole: a box that does not
// scroll types no character that would leave its formatting rectangle. Not every font gives all
// digits one width. Room for the caret comes on top.
int EditWidthForDigits(HWND edit, size_t digits) {
    int widest = 0;
    for (wchar_t digit = L'0'; digit <= L'9'; ++digit)
        widest = std::max(widest, TextWidth(edit, std::wstring(digits, digit)));
    RECT outer{}, formatting{};
    GetWindowRect(edit, &outer);
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&formatting));
    const int frame = (outer.right - outer.left) - (formatting.right - formatting.left);
    constexpr int kCaretRoom = 2;
    return widest + frame + kCaretRoom;
}

// A resource text with its %1 and %2 filled in.
std::wstring Filled(std::wstring text, int first, int second = 0) {
    const std::pair<std::wstring, int> fills[] = {{L"%1", first}, {L"%2", second}};
    for (const auto& [mark, value] : fills)
        if (const size_t at = text.find(mark); at != std::wstring::npos)
            text.replace(at, mark.size(), std::to_wstring(value));
    return text;
}

TOOLINFOW ToolFor(HWND dialog, HWND control, const std::wstring& text) {
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = dialog;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = const_cast<wchar_t*>(text.c_str());
    return tool;
}

// The tooltip control keeps a copy of the text.
void AddTooltip(HWND tooltips, HWND dialog, HWND control, const std::wstring& text) {
    TOOLINFOW tool = ToolFor(dialog, control, text);
    SendMessageW(tooltips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void SetTooltipText(HWND tooltips, HWND dialog, HWND control, const std::wstring& text) {
    TOOLINFOW tool = ToolFor(dialog, control, text);
    SendMessageW(tooltips, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

} // namespace

std::optional<Settings> AskSettings(HINSTANCE instance, HWND owner, const Settings& settings,
                                    PictureDecoder& decoder) {
    SettingsDialog dialog(instance, settings, decoder);
    if (!dialog.run(owner))
        return std::nullopt;
    return dialog.settings();
}

SettingsDialog::SettingsDialog(HINSTANCE instance, const Settings& settings,
                               PictureDecoder& decoder)
    : instance_(instance), decoder_(decoder), settings_(settings) {
    settings_.level = ShownLevel(settings_.level);
}

SettingsDialog::~SettingsDialog() {
    for (HBITMAP picture : {computer_, noComputer_, stars_[0], stars_[1], stars_[2]})
        if (picture)
            DeleteObject(picture);
}

bool SettingsDialog::run(HWND owner) {
    return DialogBoxParamW(instance_, MAKEINTRESOURCEW(IDD_SETTINGS), owner, dialogProcedure,
                           reinterpret_cast<LPARAM>(this)) == IDOK;
}

INT_PTR CALLBACK SettingsDialog::dialogProcedure(HWND dialog, UINT message, WPARAM wParam,
                                                 LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        reinterpret_cast<SettingsDialog*>(lParam)->dialog_ = dialog;
    }
    auto* self = reinterpret_cast<SettingsDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
    return self ? self->handleMessage(message, wParam, lParam) : FALSE;
}

INT_PTR SettingsDialog::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        OnInitDialog();
        SetFocus(GetDlgItem(dialog_, IDOK));
        return FALSE; // the focus is set: OK, as the first control with a tab stop
    case WM_DRAWITEM:
        OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->idFrom != IDC_SPEED_ARROWS || header->code != UDN_DELTAPOS)
            return FALSE;
        SetWindowLongPtrW(dialog_, DWLP_MSGRESULT,
                          OnDeltaposSpin(*reinterpret_cast<NMUPDOWN*>(lParam)));
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_COMPUTER_PICTURE || LOWORD(wParam) == IDC_LEVEL_PICTURE) {
            if (HIWORD(wParam) == BN_CLICKED)
                OnPictureClicked(LOWORD(wParam));
        } else if (LOWORD(wParam) == IDOK)
            OnOK();
        else if (LOWORD(wParam) == IDCANCEL)
            EndDialog(dialog_, IDCANCEL);
        return TRUE;
    default:
        return FALSE;
    }
}

void SettingsDialog::OnInitDialog() {
    computer_ = LoadPictureFor(decoder_, dialog_, IDB_COMPUTER);
    noComputer_ = LoadPictureFor(decoder_, dialog_, IDB_NO_COMPUTER);
    for (int i = 0; i < 3; ++i)
        stars_[size_t(i)] = LoadPictureFor(decoder_, dialog_, IDB_ONE_STAR + i);
    // The range first: the arrows then start from the number the field holds.
    SendDlgItemMessageW(dialog_, IDC_SPEED_ARROWS, UDM_SETRANGE, 0,
                        MAKELPARAM(kSpeedArrowsUpper, kSpeedArrowsLower));
    putSettingsIntoControls();
    fitSpeedRow();
    createPictureButtons();
    FitDialog(dialog_);
}

// The template's sizes suit the font it names; the system may give the dialog another. The
// delay's label shows on one line and its field takes the largest delay typed, with the arrows
// beside it; each keeps the template's size where that is enough.
void SettingsDialog::fitSpeedRow() {
    const HWND label = GetDlgItem(dialog_, IDC_SPEED_LABEL);
    const RECT labelAt = BoundsInDialog(dialog_, IDC_SPEED_LABEL);
    const RECT fieldAt = BoundsInDialog(dialog_, IDC_SPEED);
    const RECT arrowsAt = BoundsInDialog(dialog_, IDC_SPEED_ARROWS);
    const int labelWidth =
        std::max(int(labelAt.right - labelAt.left), TextWidth(label, WindowTextWide(label)));
    const int fieldLeft = std::max(int(fieldAt.left), int(labelAt.left) + labelWidth +
                                                          int(fieldAt.left - labelAt.right));
    const int fieldWidth = std::max(
        int(fieldAt.right - fieldAt.left),
        EditWidthForDigits(GetDlgItem(dialog_, IDC_SPEED), std::to_wstring(kMaxSpeed).size()));
    const int arrowsLeft = fieldLeft + fieldWidth + int(arrowsAt.left - fieldAt.right);
    MoveChild(dialog_, IDC_SPEED_LABEL, labelAt.left, labelWidth);
    MoveChild(dialog_, IDC_SPEED, fieldLeft, fieldWidth);
    MoveChild(dialog_, IDC_SPEED_ARROWS, arrowsLeft, arrowsAt.right - arrowsAt.left);
}

// A name longer than the limit that came from the stored settings shows whole (OK names the
// limit) and can only be shortened; a delay outside the range shows as it is.
void SettingsDialog::putSettingsIntoControls() {
    SetDlgItemTextW(dialog_, IDC_FACE_SHEET, Wide(settings_.file).c_str());
    const std::pair<int, const std::string*> names[] = {{IDC_NAME1, &settings_.name1},
                                                        {IDC_NAME2, &settings_.name2}};
    for (const auto& [id, name] : names) {
        const std::wstring shown = Wide(*name);
        SendDlgItemMessageW(dialog_, id, EM_LIMITTEXT, std::max(kMaxNameChars, shown.size()), 0);
        SetDlgItemTextW(dialog_, id, shown.c_str());
    }
    SetDlgItemTextW(dialog_, IDC_SPEED, std::to_wstring(settings_.speed).c_str());
}

// The pictures are buttons drawn by the dialog, after the fields in the tab order, so that OK
// keeps the focus when the dialog opens; Space presses the one that has the focus.
void SettingsDialog::createPictureButtons() {
    const auto create = [this](int id, SettingsPicture picture, UINT nameId) {
        const RECT at = PictureRect(dialog_, picture);
        return CreateWindowExW(0, L"BUTTON", LoadResourceString(instance_, nameId).c_str(),
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, at.left, at.top,
                               at.right - at.left, at.bottom - at.top, dialog_,
                               reinterpret_cast<HMENU>(INT_PTR(id)), instance_, nullptr);
    };
    computerButton_ = create(IDC_COMPUTER_PICTURE, SettingsPicture::Computer, IDS_COMPUTER_PICTURE);
    levelButton_ = create(IDC_LEVEL_PICTURE, SettingsPicture::Level, IDS_LEVEL_PICTURE);

    tooltips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, dialog_,
                                nullptr, instance_, nullptr);
    // Long help wraps at about a third of the dialog's width at 96 DPI, larger on denser screens.
    SendMessageW(tooltips_, TTM_SETMAXTIPWIDTH, 0, ToScreen(300, WindowDpi(dialog_)));
    AddTooltip(tooltips_, dialog_, computerButton_,
               LoadResourceString(instance_, IDS_COMPUTER_HELP));
    AddTooltip(tooltips_, dialog_, levelButton_, L"");
    describeLevel();
}

// The level's picture says its level in its name and what that level means in its tooltip.
void SettingsDialog::describeLevel() {
    const int level = settings_.level;
    SetWindowTextW(levelButton_,
                   Filled(LoadResourceString(instance_, IDS_LEVEL_PICTURE), level).c_str());
    SetTooltipText(
        tooltips_, dialog_, levelButton_,
        Filled(LoadResourceString(instance_, IDS_LEVEL_HELP), level, KnownPairShare(level)));
}

void SettingsDialog::drawPicture(HDC dc, HBITMAP picture, const RECT& at) {
    if (!picture)
        return; // not reported: the place stays empty
    BITMAP size{};
    GetObjectW(picture, sizeof size, &size);
    const HDC source = CreateCompatibleDC(dc);
    const HGDIOBJ previous = SelectObject(source, picture);
    const int width = at.right - at.left, height = at.bottom - at.top;
    if (size.bmWidth == width && size.bmHeight == height) {
        BitBlt(dc, at.left, at.top, width, height, source, 0, 0, SRCCOPY);
    } else {
        SetStretchBltMode(dc, HALFTONE);
        SetBrushOrgEx(dc, 0, 0, nullptr);
        StretchBlt(dc, at.left, at.top, width, height, source, 0, 0, size.bmWidth, size.bmHeight,
                   SRCCOPY);
    }
    SelectObject(source, previous);
    DeleteDC(source);
}

// A picture fills its button; the focus shows as a dotted frame inside it, as on other buttons
// once the keyboard is in use.
void SettingsDialog::OnDrawItem(const DRAWITEMSTRUCT& item) {
    const bool computer = item.CtlID == IDC_COMPUTER_PICTURE;
    const HBITMAP picture = computer ? (settings_.computer ? computer_ : noComputer_)
                                     : stars_[size_t(settings_.level - 1)];
    drawPicture(item.hDC, picture, item.rcItem);
    if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) {
        RECT focus = item.rcItem;
        InflateRect(&focus, -2, -2);
        DrawFocusRect(item.hDC, &focus);
    }
}

void SettingsDialog::OnPictureClicked(int id) {
    if (id == IDC_COMPUTER_PICTURE) {
        settings_.computer = !settings_.computer;
        InvalidateRect(computerButton_, nullptr, FALSE);
    } else {
        settings_.level = NextLevel(settings_.level);
        describeLevel();
        InvalidateRect(levelButton_, nullptr, FALSE);
    }
}

// One press of an arrow moves the delay by a whole step; the control keeps it in its range.
LRESULT SettingsDialog::OnDeltaposSpin(NMUPDOWN& change) {
    change.iDelta *= kSpeedArrowsStep;
    return 0;
}

void SettingsDialog::OnOK() {
    const auto text = [this](int id) { return WindowTextUtf8(GetDlgItem(dialog_, id)); };
    const TypedSettings typed{text(IDC_FACE_SHEET), text(IDC_NAME1), text(IDC_NAME2),
                              text(IDC_SPEED)};
    const std::optional<SettingsRefusal> refusal = TakeTypedSettings(typed, settings_);
    if (!refusal) {
        EndDialog(dialog_, IDOK);
        return;
    }
    const int field = refusal->field == SettingsField::Name1   ? IDC_NAME1
                      : refusal->field == SettingsField::Name2 ? IDC_NAME2
                                                               : IDC_SPEED;
    switch (refusal->fault) {
    case SettingsFault::NameTooLong:
        refuse(field,
               Formatted(LoadResourceString(instance_, IDS_NAME_TOO_LONG), int(kMaxNameChars)));
        break;
    case SettingsFault::SpeedNotANumber:
        refuse(field, LoadResourceString(instance_, IDS_NOT_A_NUMBER));
        break;
    case SettingsFault::SpeedOutOfRange:
        refuse(field, Formatted(LoadResourceString(instance_, IDS_NUMBER_OUT_OF_RANGE), kMinSpeed,
                                kMaxSpeed));
        break;
    }
}

// The dialog stays open with the offending field focused and its text selected.
void SettingsDialog::refuse(int fieldId, const std::wstring& message) {
    MessageBoxW(dialog_, message.c_str(), LoadResourceString(instance_, IDS_APP_TITLE).c_str(),
                MB_OK | MB_ICONEXCLAMATION);
    const HWND field = GetDlgItem(dialog_, fieldId);
    SendMessageW(dialog_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(field), TRUE);
    SendMessageW(field, EM_SETSEL, 0, -1);
}

} // namespace karuvo
