#pragma once
// --dry-run: the unattended run (--headless, with its clicks and texts) on a file system that
// writes nothing. Each p6 is planned (CopyPlan) instead of made and printed on standard output with
// its place, its bytes and whether it creates or replaces its destination; the first copy that
// would fail ends the run at that copy with the fault line the real copy would print. A copy that
// passes is taken to have succeeded, as the run goes on past a copy only then, and a picture shown
// from a file the run copied is read from the file whose bytes the copy would put there.
//
// Nothing is written: no destination, no temporary file, no journal, no log file (the command
// line refuses --log with --dry-run). Only standard output and standard error are written.

#include "CommandLine.h"
#include "Diagnostics.h"
#include "TextSink.h"
#include "files/CopyPlan.h"
#include "files/FileSystem.h"
#include "ui/headless/HeadlessRun.h"

#include <memory>

namespace installer {

class Interpreter;
class RunLog;

// The status of a dry run that found a copy the real run would fail at.
inline constexpr int kDryRunCopyFailsStatus = 5;

// p6's files for a dry run: every copy goes into the plan and onto `out`.
class PlanningFiles : public FileSystem {
  public:
    PlanningFiles(CopyPlan& plan, TextSink& out) : plan_(plan), out_(out) {}

    // The run whose p6 commands these copies are: their places are its commands' places.
    void watch(const Interpreter& interpreter) { interpreter_ = &interpreter; }

    using FileSystem::copyFile;
    // Plans the copy and says it; a copy that would fail throws the PlatformError the real copy
    // would, so the run reports it at its line and ends as it would.
    CopyResult copyFile(const Bytes& source, const Bytes& destination, CopyProgress& progress,
                        std::unique_ptr<CopyUndo>* undo) override;
    bool copyFailed() const { return copyFailed_; }

  private:
    ScriptPlace commandPlace();
    void say(const PlannedCopy& copy);

    CopyPlan& plan_;
    TextSink& out_;
    const Interpreter* interpreter_ = nullptr;
    bool copyFailed_ = false;
    ScriptPlaces places_;
};

// Runs install.ini of the current folder as --headless does, planning its copies on `host`; the
// copies go to `out`, the rest as on a headless run to the log's sinks. The status: the headless
// run's (0 when the real run would make every copy and end as its script does), or
// kDryRunCopyFailsStatus when a copy would fail. A run that ends with 0 ends with a line on `out`
// that sums the plan up.
int runDryRun(PlanHost& host, LocalName localName, ScriptTextOf scriptText,
              const RunOptions& options, RunLog& log, TextSink& out);

} // namespace installer
