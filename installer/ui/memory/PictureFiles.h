#pragma once
// Where the memory window's pictures come from: a name loads when it is a regular file of the
// system that starts as a Windows bitmap does, and fails with the real windows' words otherwise.
// The real windows' loaders look further into a file; where they disagree on a damaged one the
// differential test shows it.

#include "files/HostFiles.h"
#include "ui/memory/MemoryWindow.h"

#include <functional>

namespace installer {

// A script's file name as this system names the file; the empty path for one it cannot name.
using LocalName = std::function<LocalPath(const Bytes&)>;

class PictureFiles : public PictureLoader {
  public:
    explicit PictureFiles(LocalName localName) : localName_(std::move(localName)) {}
    int64_t load(const Bytes& fileName) override;

  private:
    LocalName localName_;
};

} // namespace installer
