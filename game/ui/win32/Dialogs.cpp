/*
 * Runs two modal dialogs, one with the text of a result and one with the program's version, and
 * stretches each to fit its texts before it is shown. Each procedure sets its texts on
 * WM_INITDIALOG and only then calls FitDialog, which measures the labels as they stand at that
 * moment. FitDialog records where the children reach, widens the labels and pushes their
 * neighbours, then grows the dialog by the difference and centres it. The result dialog also owns
 * a font, created when it opens and deleted on WM_DESTROY.
 */
#include "ui/win32/Dialogs.h"

#include "ui/win32/ScreenDpi.h"
#include "ui/win32/WideText.h"
#include "ui/win32/resource.h"

#include <algorithm>
#include <climits>

namespace karuvo {

namespace {

// The result dialog shows its texts in a font of its own, 16 pixels high at 96 DPI and as much
// larger as the dialog's screen is denser, plain sans-serif; it holds the font while it is open.
HFONT CreateResultFont(HWND dialog) {
    // A positive height asks for the whole character cell, the room above the letters included; a
    // negative one would mean the letters alone.
    return CreateFontW(ToScreen(16, WindowDpi(dialog)), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
}

// A child's bounds in its dialog's client coordinates.
RECT BoundsInParent(HWND child) {
    RECT bounds{};
    GetWindowRect(child, &bounds);
    // Two points are mapped, the rectangle's corners; the null source window stands for the
    // screen.
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

bool IsTextLabel(HWND child) {
    wchar_t className[16] = {};
    GetClassNameW(child, className, 16);
    if (lstrcmpiW(className, L"Static") != 0)
        return false;
    // The type is one number in the style's low bits, not a set of flags, so it is masked out and
    // compared whole. Statics of other types, such as icons and frames, are left at their size.
    const LONG_PTR type = GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK;
    return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_LEFTNOWORDWRAP ||
           type == SS_SIMPLE;
}

// The label grows to its text: to the right, or on both sides when its text is centred, and
// down. Returns its new bounds.
RECT FitLabel(HWND label) {
    RECT bounds = BoundsInParent(label);
    const SIZE text = TextExtentOf(label);
    const int missing = int(text.cx) - int(bounds.right - bounds.left);
    if (missing > 0) {
        const bool centred = (GetWindowLongPtrW(label, GWL_STYLE) & SS_TYPEMASK) == SS_CENTER;
        // An odd pixel goes to the left: a centred label from 100 to 160 with a text 81 wide lacks
        // 21, so it moves to 89 and ends at 170.
        bounds.left -= centred ? (missing + 1) / 2 : 0;
        bounds.right = bounds.left + text.cx;
    }
    bounds.bottom = std::max(bounds.bottom, bounds.top + text.cy);
    MoveWindow(label, bounds.left, bounds.top, bounds.right - bounds.left,
               bounds.bottom - bounds.top, TRUE);
    return bounds;
}

// The control just right of a widened label, on its row, starts the template's gap after the
// label and keeps its right edge.
void MakeRoomAfter(HWND dialog, HWND label, const RECT& before, const RECT& after) {
    // By now the label has its new size, so the neighbour is looked for against the old bounds,
    // which still match the template's layout.
    if (after.right <= before.right)
        return;
    HWND neighbour = nullptr;
    RECT at{};
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const RECT bounds = BoundsInParent(child);
        const bool onTheRow = bounds.top < before.bottom && bounds.bottom > before.top;
        // Of the controls on the row that start at or after the label's old right edge, the
        // leftmost wins.
        if (child != label && onTheRow && bounds.left >= before.right &&
            (!neighbour || bounds.left < at.left)) {
            neighbour = child;
            at = bounds;
        }
    }
    if (!neighbour)
        return;
    // With the label's right edge going from 100 to 130, a neighbour from 110 to 200 now starts at
    // 140 and is 60 wide. One pushed past its own right edge keeps a width of 1.
    const int left = int(after.right) + int(at.left - before.right);
    if (left > at.left)
        MoveWindow(neighbour, left, at.top, std::max(int(at.right) - left, 1), at.bottom - at.top,
                   TRUE);
}

// Where the children of a dialog reach.
struct Extent {
    int left = 0;
    int right = 0;
    int bottom = 0;
};

Extent ChildrenExtent(HWND dialog) {
    // The left starts at the largest int so that the first child sets it. With no children it
    // stays there, and HoldChildren finds nothing to change.
    Extent extent{INT_MAX, 0, 0};
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const RECT bounds = BoundsInParent(child);
        extent.left = std::min(extent.left, int(bounds.left));
        extent.right = std::max(extent.right, int(bounds.right));
        extent.bottom = std::max(extent.bottom, int(bounds.bottom));
    }
    return extent;
}

void ShiftChildren(HWND dialog, int by) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const RECT bounds = BoundsInParent(child);
        MoveWindow(child, bounds.left + by, bounds.top, bounds.right - bounds.left,
                   bounds.bottom - bounds.top, TRUE);
    }
}

// The dialog keeps the template's margins around its children: a label that grew past the left
// margin moves them all right, and the dialog grows by as much as they now reach further.
void HoldChildren(HWND dialog, const Extent& before) {
    Extent now = ChildrenExtent(dialog);
    if (now.left < before.left) {
        const int shift = before.left - now.left;
        ShiftChildren(dialog, shift);
        // Example: children from 10 to 200 now reach from 4 to 206. All move right by 6, the right
        // end becomes 212, and the dialog grows by 12.
        now.right += shift;
    }
    const int wider = std::max(0, now.right - before.right);
    const int taller = std::max(0, now.bottom - before.bottom);
    if (wider == 0 && taller == 0)
        return;
    RECT outer{};
    GetWindowRect(dialog, &outer);
    // The growth is added to the outer size: borders and caption stay as they are, so the client
    // area gains exactly as much.
    SetWindowPos(dialog, nullptr, 0, 0, outer.right - outer.left + wider,
                 outer.bottom - outer.top + taller, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// In the middle of the owner, moved the least to lie inside the work area of its monitor.
void CentreOnOwner(HWND dialog) {
    const HWND owner = GetWindow(dialog, GW_OWNER);
    RECT outer{}, around{};
    GetWindowRect(dialog, &outer);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(owner ? owner : dialog, MONITOR_DEFAULTTONEAREST), &monitor);
    if (owner)
        GetWindowRect(owner, &around);
    else
        around = monitor.rcWork;
    const int width = outer.right - outer.left, height = outer.bottom - outer.top;
    const RECT& work = monitor.rcWork;
    // The right limit is applied first and the left one last, so a dialog wider than the work area
    // keeps its left edge visible; the same goes for its top.
    const int left = std::max(int(work.left), std::min(int(around.left + around.right - width) / 2,
                                                       int(work.right) - width));
    const int top = std::max(int(work.top), std::min(int(around.top + around.bottom - height) / 2,
                                                     int(work.bottom) - height));
    SetWindowPos(dialog, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Lives on the stack of ShowResult, which outlasts the dialog because the modal call returns only
// after it has closed.
struct ResultState {
    std::wstring text;
    HFONT font = nullptr;
};

INT_PTR CALLBACK ResultProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        auto* state = reinterpret_cast<ResultState*>(lParam);
        // Kept for WM_DESTROY, which gets no pointer of its own; until this line runs the slot
        // holds null.
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        state->font = CreateResultFont(dialog);
        // The font has to be set before FitDialog, since labels are measured in the font they
        // hold.
        for (int id : {IDOK, IDC_GREETING, IDC_RESULT_TEXT})
            SendDlgItemMessageW(dialog, id, WM_SETFONT, reinterpret_cast<WPARAM>(state->font),
                                FALSE);
        SetDlgItemTextW(dialog, IDC_RESULT_TEXT, state->text.c_str());
        FitDialog(dialog);
        return TRUE;
    }
    case WM_CTLCOLORSTATIC: {
        const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
        if (id != IDC_RESULT_TEXT && id != IDC_GREETING)
            return FALSE;
        const HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, id == IDC_RESULT_TEXT ? RGB(0, 0, 255) : RGB(255, 0, 0));
        SetBkMode(dc, TRANSPARENT);
        // The returned brush fills the label's background. It belongs to the system and must not
        // be deleted.
        return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_COMMAND:
        // IDCANCEL also arrives from Esc and the caption's close button, even when the dialog has
        // no such button.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
            EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    case WM_DESTROY: {
        auto* state = reinterpret_cast<ResultState*>(GetWindowLongPtrW(dialog, DWLP_USER));
        if (state && state->font)
            DeleteObject(state->font);
        return FALSE;
    }
    default:
        return FALSE;
    }
}

INT_PTR CALLBACK AboutProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        // The literals are joined at compile time, so the macro must expand to a string literal.
        SetDlgItemTextW(dialog, IDC_ABOUT_VERSION, L"Karuvo Version " KARUVO_ABOUT_VERSION);
        FitDialog(dialog);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
            EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

SIZE TextExtentOf(HWND label) {
    const std::wstring text = WindowTextWide(label);
    const HDC dc = GetDC(label);
    const HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
    SelectObject(dc, previous);
    ReleaseDC(label, dc);
    return size;
}

void FitDialog(HWND dialog) {
    const Extent before = ChildrenExtent(dialog);
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsTextLabel(child))
            continue;
        const RECT was = BoundsInParent(child);
        // FitLabel runs before MakeRoomAfter is entered, so `was` must be read ahead of both.
        MakeRoomAfter(dialog, child, was, FitLabel(child));
    }
    HoldChildren(dialog, before);
    CentreOnOwner(dialog);
}

void ShowResult(HINSTANCE instance, HWND owner, const std::string& result) {
    ResultState state{Wide(result)};
    DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_RESULT), owner, ResultProcedure,
                    reinterpret_cast<LPARAM>(&state));
}

void ShowAbout(HINSTANCE instance, HWND owner) {
    DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_ABOUTBOX), owner, AboutProcedure, 0);
}

} // namespace karuvo
