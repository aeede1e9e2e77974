#pragma once
// The game's texts are UTF-8; the window system's are UTF-16. Converted with the system's own
// tables, the same on every Windows whatever its language.

#include <string>
#include <string_view>
#include <windows.h>

namespace karuvo {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);
// A string resource of the program; empty when there is none.
std::wstring LoadResourceString(HINSTANCE instance, UINT id);
// A window's text, as the system has it and as UTF-8.
std::wstring WindowTextWide(HWND window);
std::string WindowTextUtf8(HWND window);

} // namespace karuvo
