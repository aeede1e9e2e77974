#pragma once
// Where a run's lines go: the fault lines always to standard error, the trace there with --trace,
// and both, with --log, appended to a file with the time of each line, together with the run's
// events (the clicks and the texts typed, each copy's start and end), so an administrator can see
// afterwards what an unattended run did and where one that was cut short stopped. A log that cannot be written is said once on standard
// error; the run goes on without it, since an installation half done is worse than one unlogged.

#include "TextSink.h"
#include "Trace.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace installer {

// A file that takes lines and writes each with the time it began: "2026-12-17T16:20:01.123Z text".
class TimestampedFile : public TextSink {
  public:
    // Opens `path` (a name as std::fopen takes it) for appending; a failure is reported on `err`
    // at once.
    TimestampedFile(const std::string& path, TextSink& err);
    void write(std::string_view text) override;
    void flush() override;
    bool working() const { return working_; }

  private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    // Said once: a run that goes on writing to a full disk would otherwise say it on every line.
    void fail();
    std::string path_;
    TextSink& err_;
    std::unique_ptr<std::FILE, Closer> file_;
    bool working_ = true;
    bool atLineStart_ = true;
};

// Hands everything to a few sinks and, when set, to the log file.
class TeeSink : public TextSink {
  public:
    TeeSink(std::vector<TextSink*> sinks, TimestampedFile* file)
        : sinks_(std::move(sinks)), file_(file) {}
    void write(std::string_view text) override;
    void flush() override;

  private:
    std::vector<TextSink*> sinks_;
    TimestampedFile* file_;
};

class RunLog {
  public:
    // `logFile` empty: no file. `trace`: the trace also on `err`.
    RunLog(TextSink& err, const std::string& logFile, bool trace);
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;

    // Fault lines and everything else meant for standard error and the log alike.
    TextSink& faults() { return faults_; }
    // Where the trace goes; null when nobody reads it (no --trace, no --log), so that the
    // interpreter does not even keep the fields.
    TextSink* trace() { return traceWanted_ ? &trace_ : nullptr; }
    // The interpreter's fault lines and, when anybody reads it, its trace go here from now on.
    void watch(Interpreter& interpreter);
    // Lines for the log alone, nothing without one: where the run starts (the script's folder)
    // and the status it ends with, so that runs appended to one log stay apart.
    void noteStart();
    // `why`: what ended a run that did not end as its script did, if anything.
    void noteEnd(int status, const std::string& why = {});
    void note(const std::string& line);

  private:

    std::unique_ptr<TimestampedFile> file_;
    TeeSink faults_;
    TeeSink trace_;
    TeeSink events_; // the log alone: clicks, typed texts, copies
    bool traceWanted_;
    std::optional<ScriptTrace> scriptTrace_;
};

} // namespace installer
