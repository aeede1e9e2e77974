#pragma once
// p6's files on a POSIX system: script names are Windows-1250 bytes written for Windows. Each one
// is decoded to Unicode, encoded the local way, with a backslash taken as a path separator where
// the system's separator is the slash ("data\readme.txt" names the file readme.txt in the folder
// data), and then copied with copyFileContents.

#include "files/FileSystem.h"

#include <filesystem>

namespace installer {

// The local name, or the empty path (which every open refuses) for a name that cannot be one
// faithfully: a NUL byte, a byte the code page leaves undefined, a character the local encoding
// cannot hold, or a wildcard. The last matters most: a character typed into an edit box that the
// code page lacks arrives as '?', and "j?rgen" must not become whatever folder of that name exists.
std::filesystem::path localFileName(const Bytes& scriptName);

class LocalFiles : public FileSystem {
  public:
    using FileSystem::copyFile;
    CopyResult copyFile(const Bytes& source, const Bytes& destination, CopyProgress& progress,
                        std::unique_ptr<CopyUndo>* undo) override;
};

} // namespace installer
