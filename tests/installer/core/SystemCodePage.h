#pragma once
// Windows-1250 as the system at hand converts it, one character at a time: Qt's codecs on Linux,
// MultiByteToWideChar and WideCharToMultiByte under Windows. The tests hold the core's own table
// against these.

#include <optional>

namespace installer::test {

// True when the system has a converter for the code page at all.
bool systemKnowsWindows1250();
// The code unit the system decodes a byte to; nothing when it refuses the byte.
std::optional<char16_t> systemUnitOf(unsigned char byte);
// The byte the system encodes a code unit to; nothing when it has no byte for it (and would
// substitute one).
std::optional<unsigned char> systemByteOf(char16_t unit);

} // namespace installer::test
