/*
 * Wraps one FileSystem copy in log lines and hands its undo to the journal. The log hears of the
 * start first, then of a failure, a stop or the finish. A failure or a stop leaves before the
 * journal is reached, so only a finished copy is recorded.
 */
#include "files/ScriptFiles.h"

namespace installer {

namespace {

// Counts the bytes of one copy on their way to the run's own progress.
class CountedProgress : public CopyProgress {
  public:
    explicit CountedProgress(CopyProgress& next) : next_(next) {}
    bool keepCopying(int64_t bytesMoved) override {
        // Counted before next_ answers, so the piece it stops at is included: pieces of 1000 and
        // 500 with a stop at the second log 1500.
        bytes_ += bytesMoved;
        return next_.keepCopying(bytesMoved);
    }
    int64_t bytes() const { return bytes_; }

  private:
    CopyProgress& next_;
    int64_t bytes_ = 0;
};

} // namespace

CopyResult ScriptFiles::copy(const Bytes& source, const Bytes& destination,
                             CopyProgress& progress) {
    if (log_)
        *log_ << "copy: " << quotedScriptName(source) << " -> " << quotedScriptName(destination)
              << lineEnd;
    CountedProgress counted(progress);
    std::unique_ptr<CopyUndo> undo;
    CopyResult result = CopyResult::Copied;
    try {
        result =
            files_.copyFile(source, destination, counted, journal_.enabled() ? &undo : nullptr);
    } catch (const PlatformError&) {
        if (log_)
            *log_ << "copy failed after " << counted.bytes() << " bytes; "
                  << quotedScriptName(destination) << " is as it was" << lineEnd;
        throw;
    }
    if (result == CopyResult::Stopped) {
        if (log_)
            *log_ << "copy stopped after " << counted.bytes() << " bytes; "
                  << quotedScriptName(destination) << " is as it was" << lineEnd;
        return result;
    }
    // Reads undo, so it must come before the move below empties it; undo is null when the journal
    // is not enabled.
    if (log_)
        *log_ << "copied: " << counted.bytes() << " bytes to " << quotedScriptName(destination)
              << (undo && undo->replacedAFile() ? " (the original kept aside)" : "") << lineEnd;
    journal_.record(destination, std::move(undo));
    return result;
}

} // namespace installer
