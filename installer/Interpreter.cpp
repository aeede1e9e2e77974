// Start-up, the run loop, the dispatch of command letters, and the fault reports.

#include "Interpreter.h"

#include "Diagnostics.h"
#include "RunEnd.h"
#include "commands/CommandTable.h"
#include "script/Texts.h"
#include "text/CodePage1250.h"

#include <string>

namespace installer {

namespace {

// Marks a run as active for as long as it lasts, also when a platform error leaves it.
class RunningFlag {
  public:
    explicit RunningFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~RunningFlag() { flag_ = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;

  private:
    bool& flag_;
};
} // namespace

Interpreter::Interpreter(Platform& window, FileSystem& files, int64_t workBetweenEvents)
    : window_(window), files_(files),
      workBetweenEvents_(workBetweenEvents > 0 ? workBetweenEvents : 1), controls_(window),
      picture_(window),
      args_(cursor_, variables_, faults_), parts_{args_,   cursor_, variables_, controls_, picture_,
                                                  window_, files_,  *this,      faults_} {}

void Interpreter::start() {
    window_.setLeft(0);
    window_.setTop(0);
    std::string whyNot;
    cursor_.load(LoadScript("install.ini", &whyNot));
    if (!cursor_.hasScript())
        ReportScriptMissing(whyNot);
    updateTicksNeeded();
}

void Interpreter::startFromBytes(std::string_view script) {
    window_.setLeft(0);
    window_.setTop(0);
    cursor_.load(scriptFromBytes(script));
    updateTicksNeeded();
}

// --- events from the window -------------------------------------------------------------------

// A platform error that leaves a command abandons the run and is shown by the window; the flags
// stay as they were, so the next tick goes on after the command.
void Interpreter::onTick() {
    try {
        RunScript();
        // What the user meets next is whole: the page the script waits on, or its last one.
        if (!windowClosed_ && (waiting_ || cursor_.atEnd()))
            controls_.settlePage();
    } catch (const PlatformError& error) {
        reportEscapedError(error);
    }
    updateTicksNeeded();
}

// Ticks do work only while the script can run: loaded, not waiting for a click (unless the click
// flagged a fault, which the next tick reports), not at its end, not reported, window open.
bool Interpreter::ticksNeeded() const {
    if (!cursor_.hasScript() || reported_ || windowClosed_ || cursor_.atEnd())
        return false;
    return !waiting_ || faults_.any();
}

void Interpreter::updateTicksNeeded() {
    const bool needed = ticksNeeded();
    if (ticksNeeded_ == needed)
        return;
    ticksNeeded_ = needed;
    window_.setTicksNeeded(needed);
}

void Interpreter::onPaint() {
    try {
        picture_.repaint();
    } catch (const PlatformError& error) {
        reportEscapedError(error);
    }
}

void Interpreter::onClick(ControlId control) {
    const Bytes* label = controls_.labelOfClicked(control);
    if (!label)
        return;
    logClick(control);
    waiting_ = false;
    command_.clear();
    if (!cursor_.JumpToLabel(*label))
        faults_.fail("a click continues at label " + *label + ", which does not exist");
    updateTicksNeeded();
}

// Ticks go on while the report is open, and so does the script. Should it fail the same way again
// meanwhile (a loop over a missing picture), the window turns that report down, and it is not
// written either; any other error is written and reported once the open report is answered.
void Interpreter::reportEscapedError(const PlatformError& error) {
    if (!window_.acceptsErrorReport(error.message()))
        return;
    *log_ << faultLine(faultPlace(0), command_, error.message()) << lineEnd;
    errorReported_ = true;
    window_.showErrorReport(error.message());
}

// --- the run loop -----------------------------------------------------------------------------

void Interpreter::RunScript() {
    // A tick that arrives inside a run (while the window processes events, or a message box is
    // open) must not start a second one.
    if (!cursor_.hasScript() || reported_ || windowClosed_ || running_)
        return;
    if (stopRequested() != StopReason::None) {
        windowClosed_ = true;
        return;
    }
    // A click that jumped to a missing label flagged its fault outside any run.
    if (faults_.any()) {
        ReportLineError();
        return;
    }
    RunningFlag running(running_);
    nextYieldAt_ = cursor_.workDone() + workBetweenEvents_;
    while (!cursor_.atEnd() && !waiting_) {
        char ch = 0;
        cursor_.ReadChar(ch);
        if (cursor_.atEnd())
            return;
        dispatchTopLevel(ch);
        if (faults_.any()) {
            ReportLineError();
            return;
        }
        if (windowClosed_ || !yieldToSystemIfDue())
            return;
    }
}

// Every so much work a long run lets the window repaint and notice its close box.
bool Interpreter::yieldToSystemIfDue() {
    if (cursor_.workDone() < nextYieldAt_)
        return true;
    nextYieldAt_ = cursor_.workDone() + workBetweenEvents_;
    if (stopRequested() == StopReason::None && window_.processSystemEvents() &&
        stopRequested() == StopReason::None)
        return true;
    windowClosed_ = true;
    return false;
}

// Bytes a copy moved are work like bytes read: a loop of big copies still lets the window breathe,
// and the close box stops a copy between two pieces.
bool Interpreter::keepCopying(int64_t bytesMoved) {
    cursor_.noteWork(bytesMoved);
    return yieldToSystemIfDue();
}

void Interpreter::setEventLog(TextSink* log) {
    eventLog_ = log;
    files_.setLog(log);
}

// The log shows what the user chose: the control clicked and the texts of the edit boxes then,
// which is all a user can have typed.
void Interpreter::logClick(ControlId clicked) {
    if (!eventLog_)
        return;
    for (const ScriptControl& control : controls_.all()) {
        if (control.id == clicked)
            *eventLog_ << "click: " << utf8FromWindows1250(control.name) << lineEnd;
    }
    for (const ScriptControl& control : controls_.all()) {
        if (control.kind == ControlKind::EditBox)
            *eventLog_ << "text: " << utf8FromWindows1250(control.name) << " = \""
                       << utf8FromWindows1250(window_.text(control.id)) << "\"" << lineEnd;
    }
}

void Interpreter::setObserver(CommandObserver* observer) {
    observer_ = observer;
    args_.setListener(observer ? &fieldsRead_ : nullptr);
}

void Interpreter::dispatchTopLevel(char ch) {
    commandPosition_ = cursor_.readPos() - 1;
    if (!observer_) {
        dispatchCommand(ch);
        return;
    }
    const int32_t position = cursor_.readPos() - 1;
    const char letter = ch;
    fieldsRead_.fields.clear();
    dispatchCommand(ch);
    if (isCommandLetter(letter))
        observer_->onCommand(position, command_, fieldsRead_.fields);
}

void Interpreter::dispatchCommand(char ch) {
    command_.assign(1, ch);
    const CommandHead head = ReadCommandHead(cursor_, ch);
    if (!head.isCommand)
        return;
    if (!head.blankFollows)
        faults_.fail("a blank must follow the command letter");
    if (head.cutShort) {
        faults_.fail("the script ends before the command's digit");
        return;
    }
    if (head.digitRead)
        command_ = command_ + ' ' + head.digit;
    // A digit that names no command runs nothing.
    const CommandRow* command = head.row;
    if (!command)
        return;
    if (command->run)
        command->run(parts_);
    if (command->flow == Flow::Waits)
        waiting_ = true;
    if (command->flow == Flow::Closes) {
        quit_ = true;
        window_.close();
    }
}

// --- the two fault reports --------------------------------------------------------------------

void Interpreter::ReportScriptMissing(const std::string& why) {
    reported_ = true;
    *log_ << "install.ini: " << why << lineEnd;
    window_.messageBox(texts::kScriptMissing, texts::kErrorCaption, MessageIcon::None);
    window_.close();
}

// The program's one fault report: marked as made before the box opens, so that the ticks arriving
// while it is shown run nothing.
void Interpreter::ReportLineError() {
    if (reported_)
        return;
    reported_ = true;
    const ScriptPlace place = faultPlace(faults_.at);
    *log_ << faultLine(place, command_, faults_.cause) << lineEnd;
    window_.messageBox(texts::kLineError + std::to_string(place.line), texts::kErrorCaption,
                       MessageIcon::None);
    window_.close();
}

// The physical line and column, as an editor counts them, of the field a fault lies in, or else of
// the letter of the command last begun: jumps and clicks move the script about, so no count kept
// while reading could tell. A click's fault is placed at the wait it ended.
ScriptPlace Interpreter::faultPlace(int32_t position) const {
    const ScriptText* script = cursor_.script();
    return script ? placeOf(*script, position > 0 ? position : commandPosition_) : ScriptPlace{};
}

} // namespace installer
