#pragma once
// The copies of an all-or-nothing run, in the order they were made: a run that does not go
// through takes every one back, the last first (so a file copied twice ends as it was before the
// first copy), and one that goes through lets the kept originals go.

#include "Basics.h"
#include "files/FileSystem.h"

#include <memory>
#include <string>
#include <vector>

namespace installer {

// A file name as the script wrote it, in quotes, for the log (UTF-8).
std::string quotedScriptName(const Bytes& scriptName);

class CopyJournal {
  public:
    // Off until asked for: a run without it keeps what it copied, also after a fault.
    void enable() { enabled_ = true; }
    bool enabled() const { return enabled_; }

    // One finished copy to `destination`, as the script named it.
    void record(const Bytes& destination, std::unique_ptr<CopyUndo> undo);

    // Takes every copy back; one line for the log per copy (`undone: removed "x"`, `undone: put
    // back "x"`, or why that failed). The journal is empty afterwards.
    std::vector<std::string> undoAll();
    // Removes the originals kept aside; a line only where that failed.
    std::vector<std::string> forgetAll();

  private:
    struct Entry {
        Bytes destination;
        std::unique_ptr<CopyUndo> undo;
    };
    bool enabled_ = false;
    std::vector<Entry> entries_;
};

} // namespace installer
