#pragma once
// Script texts on Windows: Windows-1250 bytes turned into UTF-16 and back with the system's own
// tables, whatever code page the user's Windows runs with, so a Czech script reads the same on an
// English or a Japanese system.

#include "Basics.h"

#include <optional>
#include <string>

namespace installer {

// For names: every byte must stand for a character of the code page. A byte it leaves undefined,
// or a NUL, gives no name at all, so that it never silently names another file.
std::optional<std::wstring> exactWideText(const Bytes& text);
// For the screen: an undefined byte shows as the system shows it; nothing is refused.
std::wstring wideText(const Bytes& text);
// What a user typed, back to the script's bytes: a character the code page lacks becomes '?'
// (never a look-alike letter, which would read as something the user did not type).
Bytes scriptText(const std::wstring& text);

} // namespace installer
