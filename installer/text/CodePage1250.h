#pragma once
// Windows-1250, the code page of every script text, decided once: which UTF-16 code unit each byte
// stands for, which byte stands for a code unit, and the five bytes the code page leaves undefined
// (0x81, 0x83, 0x88, 0x90, 0x98). Every boundary converts with this table alone (standard error,
// the Qt window, the Win32 window, the file names of p6 on either system), so a script reads the
// same everywhere, whatever tables the system at hand has: some map the undefined bytes to the
// control characters of the same number, and a file name holding one would then name a file no
// other system would.

#include "Basics.h"

#include <optional>
#include <string>
#include <string_view>

namespace installer {

// The code unit a byte stands for; nothing for a byte the code page leaves undefined. Every
// character of the code page lies in the Basic Multilingual Plane, so one unit is enough.
std::optional<char16_t> unitOfWindows1250(unsigned char byte);
// The byte that stands for a code unit; nothing when the code page lacks the character.
std::optional<unsigned char> windows1250OfUnit(char16_t unit);
// False for the five bytes the code page leaves undefined.
bool definedInWindows1250(unsigned char byte);

// For the screen: an undefined byte shows as the replacement character U+FFFD.
std::u16string utf16FromWindows1250(const Bytes& text);
// For file names: nothing when the name holds a NUL or an undefined byte, so that it never
// silently names another file than the script meant.
std::optional<std::u16string> fileNameFromWindows1250(const Bytes& name);
// What a user typed, back to the script's bytes: each character the code page lacks (a surrogate
// pair counts as one character) becomes '?', never a look-alike letter, which would read as
// something the user did not type.
Bytes windows1250FromUtf16(std::u16string_view text);

// For standard error: as utf16FromWindows1250, in UTF-8.
Bytes utf8FromWindows1250(const Bytes& text);

} // namespace installer
