#pragma once
// p6's files on a POSIX system: script names are Windows-1250 bytes written for Windows. Each one
// becomes a local name by localFileName (HostFiles.h), the one rule --check shares, and is then
// copied with copyFileContents.

#include "files/FileSystem.h"
#include "files/HostFiles.h"

namespace installer {

class LocalFiles : public FileSystem {
  public:
    using FileSystem::copyFile;
    CopyResult copyFile(const Bytes& source, const Bytes& destination, CopyProgress& progress,
                        std::unique_ptr<CopyUndo>* undo) override;
};

} // namespace installer
