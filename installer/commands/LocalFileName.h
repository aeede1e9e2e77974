#pragma once
// File names from a script are Windows-1250 bytes written for Windows. This turns one into a name
// of the local file system: decoded to Unicode, then encoded the local way, with a backslash taken
// as a path separator where the system's separator is the slash ("data\readme.txt" names the file
// readme.txt in the folder data).

#include "ui/Platform.h"

#include <filesystem>

namespace installer {

// A name holding a NUL byte can name no file; it becomes the empty path, which every open refuses.
std::filesystem::path localFileName(const Bytes& scriptName);

} // namespace installer
