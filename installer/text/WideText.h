#pragma once
// Script texts as the Windows API's wide strings (UTF-16 in wchar_t), through the core's one table
// (CodePage1250.h) rather than the system's tables, which map the bytes the code page leaves
// undefined to control characters and would let such a byte name a file.

#include "text/CodePage1250.h"

#include <optional>
#include <string>

namespace installer {

// For names: nothing when a byte is undefined in the code page, or a NUL.
inline std::optional<std::wstring> exactWideText(const Bytes& text) {
    const auto name = fileNameFromWindows1250(text);
    if (!name)
        return std::nullopt;
    return std::wstring(name->begin(), name->end());
}

// For the screen: an undefined byte shows as the replacement character; nothing is refused.
inline std::wstring wideText(const Bytes& text) {
    const std::u16string shown = utf16FromWindows1250(text);
    return std::wstring(shown.begin(), shown.end());
}

// What a user typed, back to the script's bytes: a character the code page lacks becomes '?'.
inline Bytes scriptText(const std::wstring& text) {
    const std::u16string units(text.begin(), text.end());
    return windows1250FromUtf16(units);
}

} // namespace installer
