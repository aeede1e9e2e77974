#pragma once
// What a screen reader hears for an edit box: the system's own accessible object for it (value,
// role, state, place), with the name the installer gives it (ScriptControls::accessibleName).
// The system would take the name from a static text before the box, and the script's window
// has none; Wine also lacks the annotation service (IAccPropServices::SetHwndPropStr) that
// would set it from outside. So the box answers WM_GETOBJECT itself.

#include <string>
#include <windows.h>

namespace installer {

// Sent to an edit box by its accessible object for the name it has now: lParam points to a
// std::wstring to fill; the box's window procedure answers 1 when it did.
inline constexpr UINT kSpokenNameQuery = WM_APP + 2;

// The answer to WM_GETOBJECT for `edit`'s client area (any other object: 0, the system's own).
LRESULT answerAccessibleEdit(HWND edit, WPARAM wParam, LPARAM lParam);

} // namespace installer
