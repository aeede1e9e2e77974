#pragma once
// What p6 needs from the file system. File names arrive as the script wrote them (Windows-1250,
// backslashes as separators); turning one into a local name is the implementation's job, and a
// name that cannot be turned into one must fail rather than name another file.

#include "Basics.h"

#include <cstdint>

namespace installer {

// Hears how a copy goes on: told after every piece how many bytes it moved, so that a long copy
// counts as work and lets the window breathe. Answers false to stop the copy there (the user closed
// the window meanwhile).
class CopyProgress {
  public:
    virtual bool keepCopying(int64_t bytesMoved) = 0;

  protected:
    ~CopyProgress() = default;
};

enum class CopyResult {
    Copied,  // every byte arrived
    Stopped, // the progress said stop; the half-written destination was removed
};

class FileSystem {
  public:
    virtual ~FileSystem() = default;
    // Copies the whole file or throws a PlatformError that says why, quoting the name concerned as
    // the script wrote it (`cannot create "target\x.txt": No such file or directory`). What was
    // written before a failure stays. `progress` hears of every piece copied.
    virtual CopyResult copyFile(const Bytes& source, const Bytes& destination,
                                CopyProgress& progress) = 0;
};

} // namespace installer
