#pragma once
// Where a run's lines go: the fault lines always to standard error, the trace there with --trace,
// and both, with --log, appended to a file with the time of each line, so an administrator can see
// afterwards what an unattended run did. A log that cannot be written is said once on standard
// error; the run goes on without it, since an installation half done is worse than one unlogged.

#include "Trace.h"

#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace installer {

// A file that takes lines and writes each with the time it began: "2026-12-17T16:20:01.123Z text".
class TimestampedFile {
  public:
    // Opens `path` for appending; a failure is reported on `err` at once.
    TimestampedFile(const std::string& path, std::ostream& err);
    void write(const char* text, std::streamsize count);
    void flush();
    bool working() const { return working_; }

  private:
    void check();
    std::string path_;
    std::ostream& err_;
    std::ofstream file_;
    bool working_ = true;
    bool atLineStart_ = true;
};

// A stream buffer that hands everything to a few streams and, when set, to the log file.
class TeeBuffer : public std::streambuf {
  public:
    TeeBuffer(std::vector<std::ostream*> streams, TimestampedFile* file)
        : streams_(std::move(streams)), file_(file) {}

  protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

  private:
    std::vector<std::ostream*> streams_;
    TimestampedFile* file_;
};

class RunLog {
  public:
    // `logFile` empty: no file. `trace`: the trace also on `err`.
    RunLog(std::ostream& err, const std::string& logFile, bool trace);
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;

    // Fault lines and everything else meant for standard error and the log alike.
    std::ostream& faults() { return faults_; }
    // Where the trace goes; null when nobody reads it (no --trace, no --log), so that the
    // interpreter does not even keep the fields.
    std::ostream* trace() { return traceWanted_ ? &trace_ : nullptr; }
    // The interpreter's fault lines and, when anybody reads it, its trace go here from now on.
    void watch(Interpreter& interpreter);
    // Lines for the log alone, nothing without one: where the run starts (the script's folder)
    // and the status it ends with, so that runs appended to one log stay apart.
    void noteStart();
    void noteEnd(int status);

  private:
    void note(const std::string& line);

    std::unique_ptr<TimestampedFile> file_;
    TeeBuffer faultsBuffer_;
    TeeBuffer traceBuffer_;
    std::ostream faults_;
    std::ostream trace_;
    bool traceWanted_;
    std::optional<ScriptTrace> scriptTrace_;
};

} // namespace installer
