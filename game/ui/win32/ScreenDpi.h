#pragma once
// The game is laid out in pixels of a 96-DPI screen; these say how many of the screen's pixels
// that is for a window. Windows 10 (1607 on) tells each window its own DPI; before that, and
// where the import libraries lack the call, the screen's one DPI serves.

#include <windows.h>

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0 // for headers that name Windows before 7
#endif

namespace karuvo {

inline constexpr UINT kLayoutDpi = 96;

// The DPI the window is shown at.
UINT WindowDpi(HWND window);

// A length of the layout in the pixels of a screen of `dpi`, rounded to the nearest.
inline int ToScreen(int layout, UINT dpi) {
    return MulDiv(layout, int(dpi), int(kLayoutDpi));
}
// A length on a screen of `dpi` back in the layout's pixels, rounded to the nearest.
inline int ToLayout(int screen, UINT dpi) {
    return MulDiv(screen, int(kLayoutDpi), int(dpi));
}

} // namespace karuvo
