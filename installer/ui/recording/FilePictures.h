#pragma once
// The in-memory window with pictures read from the system's files: a name loads when it is a
// regular file that starts as a Windows bitmap does, and fails with the real windows' words
// otherwise. The unattended run and the differential test use it; the real windows' loaders look
// further into a file, and where they disagree on a damaged one the differential test shows it.

#include "files/HostFiles.h"
#include "ui/recording/RecordingPlatform.h"

#include <functional>

namespace installer {

// A script's file name as this system names the file; the empty path for one it cannot name.
using LocalName = std::function<LocalPath(const Bytes&)>;

class FilePictures : public RecordingPlatform {
  public:
    explicit FilePictures(LocalName localName) : localName_(std::move(localName)) {}
    int64_t loadPicture(const Bytes& fileName) override;

  private:
    LocalName localName_;
};

} // namespace installer
