/*
 * Follows the script as a headless run does, but hands the interpreter a file system that enters
 * each copy in a plan and prints it. Pictures are looked up through the same plan, so they reflect
 * the copies planned so far. A copy that would fail is thrown as a platform error and also
 * remembered in a flag, which decides the final status.
 */
#include "ui/headless/DryRun.h"

#include "Interpreter.h"
#include "RunEnd.h"
#include "RunLog.h"
#include "files/CopyJournal.h"

namespace installer {

CopyResult PlanningFiles::copyFile(const Bytes& source, const Bytes& destination, CopyProgress&,
                                   std::unique_ptr<CopyUndo>*) {
    if (auto failure = plan_.add(source, destination, commandPlace())) {
        // Set before the throw: the run turns the exception into an ordinary fault report, and
        // this flag is what lets runDryRun tell a failed copy from other faults.
        copyFailed_ = true;
        throw PlatformError(failureText(*failure, source, destination));
    }
    say(plan_.last());
    return CopyResult::Copied;
}

// Indexed as the trace's places are: a script may copy many files.
ScriptPlace PlanningFiles::commandPlace() {
    // Until watch() is called there is no interpreter, and the place is then an empty one.
    const ScriptText* script = interpreter_ ? interpreter_->cursor().script() : nullptr;
    return script ? places_.placeOf(*script, interpreter_->commandPosition()) : ScriptPlace{};
}

// `install.ini:4:1: copy "a.bin" -> "target\a.bin": 1200 bytes, replaces a file of 900 bytes`
void PlanningFiles::say(const PlannedCopy& copy) {
    out_ << placeText(kRunScriptName, copy.place) << ": copy " << quotedScriptName(copy.source)
         << " -> " << quotedScriptName(copy.destination) << ": " << copy.bytes << " bytes, ";
    if (copy.replaces)
        out_ << "replaces a file of " << copy.replacedBytes << " bytes";
    else
        out_ << "creates it";
    if (copy.sourceMadeAt)
        out_ << "; the source is the copy of line " << copy.sourceMadeAt->line;
    out_ << lineEnd;
}

int runDryRun(PlanHost& host, LocalName localName, ScriptTextOf scriptText,
              const RunOptions& options, RunLog& log, TextSink& out) {
    CopyPlan plan(host, options.allOrNothing);
    PlanningFiles files(plan, out);
    // Pictures the script shows from files it copied come from where those bytes are now.
    LocalName pictureName = [&plan, localName](const Bytes& name) {
        // The plan is held by reference because copies are added while the run goes on; a snapshot
        // would miss them.
        return plan.standIn(localName(name));
    };
    HeadlessRun run(files, std::move(pictureName), std::move(scriptText), options.actions,
                    log.faults());
    // The interpreter exists only once the run is built, and both watchers must have it before
    // run.run() starts.
    files.watch(run.interpreter());
    log.watch(run.interpreter());
    const int status = endRun(run.interpreter(), run.run(), log);
    // Takes precedence over the status of the run itself, which would report the same failure as a
    // plain fault.
    if (files.copyFailed())
        return kDryRunCopyFailsStatus;
    if (status == 0)
        out << "dry run: " << plan.copies() << " copies, " << plan.totalBytes()
            << " bytes, each would succeed; the script was followed as a run goes when every "
               "copy succeeds; nothing was written"
            << lineEnd;
    return status;
}

} // namespace installer
