#include "ui/win32/SettingsDialog.h"

#include "play/SettingsRules.h"
#include "ui/win32/Dialogs.h"
#include "ui/win32/WideText.h"
#include "ui/win32/Win32Pictures.h"
#include "ui/win32/resource.h"

#include <algorithm>
#include <commctrl.h>
#include <cwchar>

namespace karuvo {

namespace {

RECT PictureRect(HWND dialog, SettingsPicture picture) {
    RECT base{0, 0, 4, 8}; // four dialog units across and eight down are one base unit each
    MapDialogRect(dialog, &base);
    const Rect at = SettingsPictureRect(picture, base.right, base.bottom);
    return {at.left, at.top, at.right(), at.bottom()};
}

std::wstring Formatted(const std::wstring& format, int first, int second = 0) {
    wchar_t text[256] = {};
    std::swprintf(text, 256, format.c_str(), first, second);
    return text;
}

} // namespace

std::optional<Settings> AskSettings(HINSTANCE instance, HWND owner, const Settings& settings) {
    SettingsDialog dialog(instance, settings);
    if (!dialog.run(owner))
        return std::nullopt;
    return dialog.settings();
}

SettingsDialog::SettingsDialog(HINSTANCE instance, const Settings& settings)
    : instance_(instance), settings_(settings) {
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
    case WM_PAINT:
        OnPaint();
        return TRUE;
    case WM_LBUTTONDOWN:
        OnLButtonDown(POINT{short(LOWORD(lParam)), short(HIWORD(lParam))});
        return FALSE; // the default handling goes on
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->idFrom != IDC_SPEED_ARROWS || header->code != UDN_DELTAPOS)
            return FALSE;
        SetWindowLongPtrW(dialog_, DWLP_MSGRESULT,
                          OnDeltaposSpin(*reinterpret_cast<NMUPDOWN*>(lParam)));
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK)
            OnOK();
        else if (LOWORD(wParam) == IDCANCEL)
            EndDialog(dialog_, IDCANCEL);
        return TRUE;
    default:
        return FALSE;
    }
}

void SettingsDialog::OnInitDialog() {
    computer_ = LoadBuiltInBitmap(instance_, IDB_COMPUTER);
    noComputer_ = LoadBuiltInBitmap(instance_, IDB_NO_COMPUTER);
    for (int i = 0; i < 3; ++i)
        stars_[size_t(i)] = LoadBuiltInBitmap(instance_, IDB_ONE_STAR + i);
    // The range first: the arrows then start from the number the field holds.
    SendDlgItemMessageW(dialog_, IDC_SPEED_ARROWS, UDM_SETRANGE, 0,
                        MAKELPARAM(kSpeedArrowsUpper, kSpeedArrowsLower));
    putSettingsIntoControls();
    placePictures();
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

void SettingsDialog::placePictures() {
    computerRect_ = PictureRect(dialog_, SettingsPicture::Computer);
    levelRect_ = PictureRect(dialog_, SettingsPicture::Level);
}

void SettingsDialog::drawPicture(HDC dc, HBITMAP picture, const RECT& at) {
    if (!picture)
        return; // not reported: the place stays empty
    const HDC source = CreateCompatibleDC(dc);
    const HGDIOBJ previous = SelectObject(source, picture);
    BitBlt(dc, at.left, at.top, at.right - at.left, at.bottom - at.top, source, 0, 0, SRCCOPY);
    SelectObject(source, previous);
    DeleteDC(source);
}

void SettingsDialog::OnPaint() {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(dialog_, &paint);
    drawPicture(dc, settings_.computer ? computer_ : noComputer_, computerRect_);
    drawPicture(dc, stars_[size_t(settings_.level - 1)], levelRect_);
    EndPaint(dialog_, &paint);
}

void SettingsDialog::OnLButtonDown(POINT point) {
    if (PtInRect(&computerRect_, point)) {
        settings_.computer = !settings_.computer;
        InvalidateRect(dialog_, &computerRect_, TRUE);
    }
    if (PtInRect(&levelRect_, point)) {
        settings_.level = NextLevel(settings_.level);
        InvalidateRect(dialog_, &levelRect_, TRUE);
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
        refuse(field, Formatted(LoadResourceString(instance_, IDS_NAME_TOO_LONG),
                                int(kMaxNameChars)));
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
