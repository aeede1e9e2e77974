#pragma once
// The game is laid out in pixels of a 96-DPI screen; these say how many of the screen's pixels
// that is for a window. Windows 10 (1607 on) tells each window its own DPI; before that, and
// where the import libraries lack the call, the screen's one DPI serves.

#include <algorithm>
#include <climits>
#include <windows.h>

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0 // for headers that name Windows before 7
#endif

namespace karuvo {

inline constexpr UINT kLayoutDpi = 96;

// The DPI the window is shown at.
UINT WindowDpi(HWND window);

// `length` times `to` / `from`, rounded to the nearest, half away from zero; a length too large
// for an int stays the largest an int holds rather than coming out as -1, as MulDiv's would.
inline int Rescaled(int length, UINT to, UINT from) {
    const long long twice = 2LL * length * to + (length < 0 ? -1LL : 1LL) * from;
    return int(std::clamp<long long>(twice / (2LL * from), INT_MIN, INT_MAX));
}
// A length of the layout in the pixels of a screen of `dpi`.
inline int ToScreen(int layout, UINT dpi) {
    return Rescaled(layout, dpi, kLayoutDpi);
}
// A length on a screen of `dpi` back in the layout's pixels.
inline int ToLayout(int screen, UINT dpi) {
    return Rescaled(screen, kLayoutDpi, dpi);
}

} // namespace karuvo
