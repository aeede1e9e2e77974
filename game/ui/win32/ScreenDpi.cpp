#include "ui/win32/ScreenDpi.h"

namespace karuvo {

namespace {

using GetDpiForWindowCall = UINT(WINAPI*)(HWND);

// Looked up once: absent on Windows before 10, and a direct import would stop the program there.
GetDpiForWindowCall FindGetDpiForWindow() {
    const HMODULE user = GetModuleHandleW(L"user32.dll");
    const FARPROC found = user ? GetProcAddress(user, "GetDpiForWindow") : nullptr;
    // Through the one function type that converts to any other without a warning.
    return reinterpret_cast<GetDpiForWindowCall>(reinterpret_cast<void (*)()>(found));
}

UINT ScreenLogPixels() {
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? UINT(dpi) : kLayoutDpi;
}

} // namespace

UINT WindowDpi(HWND window) {
    static const GetDpiForWindowCall getDpiForWindow = FindGetDpiForWindow();
    if (getDpiForWindow && window)
        if (const UINT dpi = getDpiForWindow(window))
            return dpi;
    return ScreenLogPixels();
}

} // namespace karuvo
