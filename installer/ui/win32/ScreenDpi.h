#pragma once
// A script places the window and its controls in pixels of a 96-DPI screen; these say how many
// of the screen's pixels that is for a window. Windows 10 (1607 on) tells each window its own
// DPI; before that, and where the import libraries lack the call, the screen's one DPI serves.

#include <algorithm>
#include <climits>
#include <windows.h>

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0 // for headers that name Windows before 7
#endif

namespace installer {

inline constexpr UINT kLayoutDpi = 96;

// The DPI the window is shown at.
UINT WindowDpi(HWND window);

// `length` times `to` / `from`, rounded to the nearest, half away from zero; a script's largest
// numbers stay the largest an int holds rather than wrapping round.
inline int Rescaled(int length, UINT to, UINT from) {
    const long long twice = 2LL * length * to + (length < 0 ? -1LL : 1LL) * from;
    return int(std::clamp<long long>(twice / (2LL * from), INT_MIN, INT_MAX));
}
// A length of the script in the pixels of a screen of `dpi`.
inline int ToScreen(int length, UINT dpi) {
    return Rescaled(length, dpi, kLayoutDpi);
}
// A length on a screen of `dpi` back in the script's pixels.
inline int ToLayout(int length, UINT dpi) {
    return Rescaled(length, kLayoutDpi, dpi);
}

} // namespace installer
