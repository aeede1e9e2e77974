#pragma once
// The window procedure of the shell's own window classes. Each window belongs to the object that
// created it (CreateWindowExW's last argument): the procedure ties the two together when the
// window is born and hands every message from then on to the object's handleMessage.

#include <windows.h>

namespace karuvo {

// `Owner` has `HWND window_` and `LRESULT handleMessage(UINT, WPARAM, LPARAM)`, and names this
// procedure its friend.
template <class Owner>
LRESULT CALLBACK RoutedWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* owner = static_cast<Owner*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        owner->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    }
    auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!owner)
        return DefWindowProcW(window, message, wParam, lParam);
    return owner->handleMessage(message, wParam, lParam);
}

} // namespace karuvo
