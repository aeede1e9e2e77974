#include "ui/win32/Dialogs.h"

#include "ui/win32/WideText.h"
#include "ui/win32/resource.h"

namespace karuvo {

namespace {

// The result dialog shows its texts in a font of its own, 16 pixels high, plain sans-serif; it
// holds the font while it is open.
HFONT CreateResultFont() {
    return CreateFontW(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
}

struct ResultState {
    std::wstring text;
    HFONT font = nullptr;
};

INT_PTR CALLBACK ResultProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        auto* state = reinterpret_cast<ResultState*>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        state->font = CreateResultFont();
        for (int id : {IDOK, IDC_GREETING, IDC_RESULT_TEXT})
            SendDlgItemMessageW(dialog, id, WM_SETFONT, reinterpret_cast<WPARAM>(state->font),
                                FALSE);
        SetDlgItemTextW(dialog, IDC_RESULT_TEXT, state->text.c_str());
        return TRUE;
    }
    case WM_CTLCOLORSTATIC: {
        const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
        if (id != IDC_RESULT_TEXT && id != IDC_GREETING)
            return FALSE;
        const HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, id == IDC_RESULT_TEXT ? RGB(0, 0, 255) : RGB(255, 0, 0));
        SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_COMMAND:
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
        SetDlgItemTextW(dialog, IDC_ABOUT_VERSION, L"Karuvo Version " KARUVO_ABOUT_VERSION);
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

void ShowResult(HINSTANCE instance, HWND owner, const std::string& result) {
    ResultState state{Wide(result)};
    DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_RESULT), owner, ResultProcedure,
                    reinterpret_cast<LPARAM>(&state));
}

void ShowAbout(HINSTANCE instance, HWND owner) {
    DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_ABOUTBOX), owner, AboutProcedure, 0);
}

} // namespace karuvo
