#pragma once
// p6's files on a POSIX system: script names are Windows-1250 bytes written for Windows. Each one
// is decoded to Unicode, encoded the local way, with a backslash taken as a path separator where
// the system's separator is the slash ("data\readme.txt" names the file readme.txt in the folder
// data), and then copied with copyFileContents.

#include "files/FileSystem.h"

#include <filesystem>

namespace installer {

// A name holding a NUL byte can name no file; it becomes the empty path, which every open refuses.
std::filesystem::path localFileName(const Bytes& scriptName);

class LocalFiles : public FileSystem {
  public:
    bool copyFile(const Bytes& source, const Bytes& destination) override;
};

} // namespace installer
