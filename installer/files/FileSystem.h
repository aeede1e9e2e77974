#pragma once
// What p6 needs from the file system. File names arrive as the script wrote them (Windows-1250,
// backslashes as separators); turning one into a local name is the implementation's job, and a
// name that cannot be turned into one must fail rather than name another file.

#include "Basics.h"

#include <cstdint>
#include <memory>
#include <string>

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
    Stopped, // the progress said stop; the destination is as it was
};

// What one finished copy did to its destination, kept by an all-or-nothing run so that it can be
// taken back when the run does not go through.
class CopyUndo {
  public:
    virtual ~CopyUndo() = default;
    // False when the copy created the file.
    virtual bool replacedAFile() const = 0;
    // Puts the destination back as it was: removes the file the copy created, or renames the
    // original, kept aside under a hidden name beside it, back over the copy. Empty when done,
    // else the system's words why not.
    virtual std::string undo() = 0;
    // The run went through: the original kept aside is removed. Empty when done, else why not.
    virtual std::string forget() = 0;
};

class FileSystem {
  public:
    virtual ~FileSystem() = default;
    // Copies the whole file or throws a PlatformError that says why, quoting the name concerned as
    // the script wrote it (`cannot create "target\x.txt": No such file or directory`). The bytes
    // go into a new file beside the destination, which takes the destination's place only once
    // whole: a failed or stopped copy leaves the destination as it was, or no file where there was
    // none. `progress` hears of every piece copied. With `undo`, the original is kept aside and
    // *undo is told how to take the copy back.
    virtual CopyResult copyFile(const Bytes& source, const Bytes& destination,
                                CopyProgress& progress, std::unique_ptr<CopyUndo>* undo) = 0;
    CopyResult copyFile(const Bytes& source, const Bytes& destination, CopyProgress& progress) {
        return copyFile(source, destination, progress, nullptr);
    }
};

} // namespace installer
