#pragma once
// p6's copies as a run makes them: through the FileSystem, told to the run's log as they start and
// end (so a copy that never ended shows in the log too), and, in an all-or-nothing run, recorded so
// that the run can take them back.

#include "Basics.h"
#include "TextSink.h"
#include "files/CopyJournal.h"
#include "files/FileSystem.h"

namespace installer {

class ScriptFiles {
  public:
    explicit ScriptFiles(FileSystem& files) : files_(files) {}

    // Where the copies' start and end lines go; none unless told.
    void setLog(TextSink* log) { log_ = log; }
    CopyJournal& journal() { return journal_; }

    // Copies as FileSystem::copyFile does (a failure throws its PlatformError), telling the log.
    CopyResult copy(const Bytes& source, const Bytes& destination, CopyProgress& progress);

  private:
    FileSystem& files_;
    TextSink* log_ = nullptr;
    CopyJournal journal_;
};

} // namespace installer
