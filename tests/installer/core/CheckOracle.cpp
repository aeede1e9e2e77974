#include "CheckOracle.h"

#include "Interpreter.h"
#include "RecordingPlatform.h"
#include "commands/CommandTable.h"
#include "files/HostFiles.h"

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>

namespace installer::test {

namespace {

// A command as a run carried it out: from its letter to the end of its last field.
struct CommandSpan {
    int32_t begin = 0;
    int32_t end = 0;
    Bytes form;
    bool namesNoFile = false; // a file name no system can have (a wildcard, say)
};

class RunRecorder : public CommandObserver {
  public:
    void onCommand(int32_t position, const Bytes& command,
                   const std::vector<FieldRead>& fields) override {
        CommandSpan span{position, position + static_cast<int32_t>(command.size()), command};
        for (const FieldRead& field : fields) {
            span.end =
                std::max(span.end, field.begin + static_cast<int32_t>(field.written.size()) + 1);
            span.namesNoFile =
                span.namesNoFile || (!field.value.empty() && localFileName(field.value).empty());
        }
        if (command == "a 1" && !fields.empty())
            bindings[fields[0].value] = span;
        last = span;
        passed.push_back(span);
    }

    std::vector<CommandSpan> passed;
    std::optional<CommandSpan> last;
    std::map<Bytes, CommandSpan> bindings; // control -> the a1 that bound it last
};

struct RunOutcome {
    std::vector<CommandSpan> passed;
    std::optional<CommandSpan> fault;
    std::set<Bytes> bound;
};

// The command whose letter is at `position`, as written ("p 3").
Bytes formAt(std::string_view script, int32_t position) {
    const auto at = static_cast<size_t>(position - 1);
    if (at >= script.size())
        return {};
    Bytes form(1, script[at]);
    if (takesDigit(script[at]) && at + 2 < script.size())
        form += Bytes(" ") + script[at + 2];
    return form;
}

RunOutcome runOnce(std::string_view script, const OracleSetup& setup, const Bytes* clicked) {
    RecordingPlatform platform;
    for (const Bytes& picture : setup.pictures)
        platform.addPicture(picture);
    platform.closeAtEventsCall = setup.eventsCallsBeforeClose;
    Interpreter interpreter(platform, *setup.files, setup.workBetweenEvents);
    StringSink log;
    interpreter.setLog(log);
    RunRecorder recorder;
    interpreter.setObserver(&recorder);
    platform.attach(interpreter);
    interpreter.startFromBytes(script);

    RunOutcome outcome;
    // Whether the commands run since `reportsBefore` error reports ended in a fault, noted as the
    // outcome's: a line fault at the command last begun, or a platform error that left its
    // command before the observer heard of it.
    auto faultedSince = [&](size_t reportsBefore) {
        if (interpreter.faultReported()) {
            outcome.fault = recorder.last;
            if (!recorder.passed.empty())
                recorder.passed.pop_back();
            return true;
        }
        if (platform.errorReports().size() > reportsBefore) {
            const int32_t at = interpreter.commandPosition();
            outcome.fault = CommandSpan{at, at + 1, formAt(script, at)};
            return true;
        }
        return false;
    };
    for (int round = 0; round < setup.rounds && !platform.closed(); ++round) {
        size_t reportsBefore = platform.errorReports().size();
        platform.tick();
        if (faultedSince(reportsBefore))
            break;
        if (!interpreter.waiting() || !clicked)
            if (!platform.ticksNeeded())
                break;
        if (interpreter.waiting() && clicked) {
            const ControlId id = interpreter.controls().controlNamed(*clicked);
            const ScriptControl* control = interpreter.controls().find(*clicked);
            if (id == kNoControl || !control || !control->bound)
                break;
            reportsBefore = platform.errorReports().size();
            const size_t passedBefore = recorder.passed.size();
            platform.click(id);
            // The click resumes the script at once: a fault after it may be the script's own.
            if (recorder.passed.size() > passedBefore) {
                if (faultedSince(reportsBefore))
                    break;
            } else if (interpreter.failed()) {
                outcome.fault = recorder.bindings[*clicked];
                break;
            }
        }
    }
    outcome.passed = std::move(recorder.passed);
    for (const auto& [name, span] : recorder.bindings)
        outcome.bound.insert(name);
    return outcome;
}

// A finding's place as a script position, and where each line starts.
class Places {
  public:
    explicit Places(std::string_view script) {
        starts_.push_back(1);
        for (size_t i = 0; i < script.size(); ++i)
            if (script[i] == '\n')
                starts_.push_back(static_cast<int32_t>(i) + 2);
    }
    int32_t positionOf(const Finding& finding) const {
        return starts_[static_cast<size_t>(finding.line - 1)] + finding.column - 1;
    }
    int32_t lineOf(int32_t position) const {
        return static_cast<int32_t>(std::upper_bound(starts_.begin(), starts_.end(), position) -
                                    starts_.begin());
    }

  private:
    std::vector<int32_t> starts_;
};

// A picture or a copy may fault for want of a file where the installer runs; one whose name names
// no file at all faults everywhere, and is the script's.
bool isSystemFault(const CommandSpan& span) {
    return (span.form == "p 3" || span.form == "p 6") && !span.namesNoFile;
}

std::string describe(const Places& places, const CommandSpan& span) {
    return "'" + span.form + "' at position " + std::to_string(span.begin) + " (line " +
           std::to_string(places.lineOf(span.begin)) + ")";
}

// A fault the check must have seen: a finding about the faulting command, or one about no
// command (the script's bytes, say) on its line. The check's silence about a command promises
// that no run faults there: a finding about another command on the same line keeps no promise.
void compareFault(const RunOutcome& run, const std::string& which,
                  const std::vector<Finding>& findings, const Places& places,
                  std::vector<std::string>& out) {
    if (!run.fault || isSystemFault(*run.fault))
        return;
    const int32_t line = places.lineOf(run.fault->begin);
    const bool found = std::any_of(findings.begin(), findings.end(), [&](const Finding& f) {
        return f.command == run.fault->begin || (f.command == 0 && f.line == line);
    });
    if (!found)
        out.push_back(which + ": the run faults at " + describe(places, *run.fault) +
                      ", where the check finds nothing");
}

// An error inside a command that a run carried out, and no run faulted at: a1's label, say,
// faults only once the control is clicked, in another run than the one that bound it.
void comparePassed(const std::vector<RunOutcome>& runs, const std::vector<Finding>& findings,
                   const Places& places, std::vector<std::string>& out) {
    std::set<int32_t> faulted;
    for (const RunOutcome& run : runs)
        if (run.fault)
            faulted.insert(run.fault->begin);
    std::multimap<int32_t, const Finding*> errors; // by the command they are about
    for (const Finding& f : findings)
        if (f.severity == Severity::Error && f.command > 0)
            errors.emplace(f.command, &f);
    std::set<int32_t> seen;
    for (const RunOutcome& run : runs)
        for (const CommandSpan& span : run.passed) {
            if (faulted.count(span.begin) || !seen.insert(span.begin).second)
                continue;
            for (auto e = errors.lower_bound(span.begin);
                 e != errors.end() && e->first == span.begin; ++e)
                out.push_back("the check says '" + e->second->text + "' in " +
                              describe(places, span) + ", which a run carried out without a fault");
        }
}

} // namespace

std::vector<std::string> checkDisagreements(std::string_view script, const OracleSetup& setup) {
    const std::vector<Finding> findings = CheckScript(scriptFromBytes(script), setup.sourceExists);
    const Places places(script);
    std::vector<std::string> out;
    std::vector<RunOutcome> runs{runOnce(script, setup, nullptr)};
    compareFault(runs.back(), "without clicks", findings, places, out);
    std::set<Bytes> toClick = runs.back().bound;
    std::set<Bytes> clicked;
    while (!toClick.empty() && clicked.size() < setup.clickedControls) {
        const Bytes control = *toClick.begin();
        toClick.erase(toClick.begin());
        clicked.insert(control);
        runs.push_back(runOnce(script, setup, &control));
        compareFault(runs.back(), "clicking " + control, findings, places, out);
        for (const Bytes& more : runs.back().bound)
            if (!clicked.count(more))
                toClick.insert(more);
    }
    comparePassed(runs, findings, places, out);
    return out;
}

} // namespace installer::test
