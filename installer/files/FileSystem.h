#pragma once
// What p6 needs from the file system. File names arrive as the script wrote them (Windows-1250,
// backslashes as separators); turning one into a local name is the implementation's job, and a
// name that cannot be turned into one must fail rather than name another file.

#include "Basics.h"

namespace installer {

class FileSystem {
  public:
    virtual ~FileSystem() = default;
    // Copies the whole file or throws a PlatformError that says why, quoting the name concerned as
    // the script wrote it (`cannot create "target\x.txt": No such file or directory`). What was
    // written before a failure stays.
    virtual void copyFile(const Bytes& source, const Bytes& destination) = 0;
};

} // namespace installer
