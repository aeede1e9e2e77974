#pragma once
// The installer's interpreter: it owns the parts a script works on (the cursor, the variables,
// the controls, the picture), runs the script on the window's ticks, hands each command letter to
// its command, and keeps the flags that stop a run: waiting for a click, the pending fault, the
// one fault report. It reaches the window only through Platform, and p6's files through FileSystem.

#include "Basics.h"
#include "Diagnostics.h"
#include "TextSink.h"
#include "args/ArgumentReader.h"
#include "commands/CommandTable.h"
#include "files/ScriptFiles.h"
#include "script/Cursor.h"
#include "vars/Variables.h"
#include "window/Platform.h"
#include "window/ScriptControls.h"
#include "window/ScriptPicture.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace installer {

// Told of every command right after it ran, with the fields it read (the trace of --trace).
class CommandObserver {
  public:
    // `position`: of the command letter; `command` as written ("p 6").
    virtual void onCommand(int32_t position, const Bytes& command,
                           const std::vector<FieldRead>& fields) = 0;

  protected:
    ~CommandObserver() = default;
};

class Interpreter : public WindowEvents, private CopyProgress {
  public:
    // `workBetweenEvents`: how much a run does (bytes read, bytes copied out of variables,
    // positions scanned for labels) between two calls of Platform::processSystemEvents.
    Interpreter(Platform& window, FileSystem& files,
                int64_t workBetweenEvents = kDefaultWorkBetweenEvents);
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    static constexpr int64_t kDefaultWorkBetweenEvents = int64_t{1} << 20;

    // Where each fault report also writes its one line (standard error unless told otherwise).
    void setLog(TextSink& log) { log_ = &log; }
    // Where the run's events go (clicks, copies as they start and end): its log, if any.
    void setEventLog(TextSink* log);
    // Every file the run copies can be taken back, until the run ends (see RunEnd).
    void setAllOrNothing() { files_.journal().enable(); }
    ScriptFiles& files() { return files_; }
    // Tells `observer` of every command as it runs; without one the fields are not even kept.
    void setObserver(CommandObserver* observer);

    // Places the window at (0, 0) and loads install.ini from the current directory; a script that
    // cannot be read is reported and the window closes.
    void start();
    // The same with the script given in memory (tests, fuzzing).
    void startFromBytes(std::string_view script);

    // What the window delivers.
    void onTick() override;
    void onPaint() override;
    // A click on a bound control ends the wait and moves the script to the line after the
    // control's label; the next tick goes on there. A label that does not exist flags a fault that
    // the next tick reports.
    void onClick(ControlId control) override;

    // Read-only views of the state, for whoever drives or inspects the interpreter.
    bool failed() const { return faults_.failed; }
    bool waiting() const { return waiting_; }
    bool atEnd() const { return cursor_.atEnd(); }
    bool faultReported() const { return reported_; }
    // A fault report or an error report has been shown: the program must not end as a success.
    bool anyReportShown() const { return reported_ || errorReported_; }
    // The script ended the run itself: it ran t, or reached its end without being cut short.
    bool scriptEnded() const { return quit_ || (cursor_.atEnd() && !windowClosed_); }
    bool scriptLoaded() const { return cursor_.hasScript(); }
    const Cursor& cursor() const { return cursor_; }
    // Where the command being run (or the last one run) starts: the position of its letter.
    int32_t commandPosition() const { return commandPosition_; }
    const Variables& variables() const { return variables_; }
    const ScriptControls& controls() const { return controls_; }
    const ScriptPicture& picture() const { return picture_; }

  private:
    void RunScript();
    bool ticksNeeded() const;
    void updateTicksNeeded();
    bool yieldToSystemIfDue();
    bool keepCopying(int64_t bytesMoved) override;
    void logClick(ControlId clicked);
    void dispatchTopLevel(char ch);
    void dispatchCommand(char ch);
    void ReportScriptMissing(const std::string& why);
    void ReportLineError();
    // `position`: of the field a fault lies in; 0: the command's letter.
    ScriptPlace faultPlace(int32_t position) const;
    void reportEscapedError(const PlatformError& error);

    Platform& window_;
    ScriptFiles files_;
    TextSink* eventLog_ = nullptr;
    const int64_t workBetweenEvents_;
    TextSink* log_ = &standardError();

    // The parts the commands work on.
    Cursor cursor_;
    Variables variables_;
    ScriptControls controls_;
    ScriptPicture picture_;
    Faults faults_;
    ArgumentReader args_;

    // The flags that stop a run.
    bool waiting_ = false;        // s: nothing runs until a click
    bool quit_ = false;           // t ran
    bool reported_ = false;       // the one fault report of the program's life has been made
    bool running_ = false;        // a run is active (ticks inside it, e.g. during a message box)
    bool windowClosed_ = false;   // the user closed the window during a run
    bool errorReported_ = false;  // such a report has been shown at least once
    Bytes command_;               // the command being run, as written ("p 6"), for the log
    int32_t commandPosition_ = 0; // of its letter
    CommandParts parts_;          // what the commands of the table are handed

    // The observer and the fields of the command being run, kept only for it.
    CommandObserver* observer_ = nullptr;
    FieldCollector fieldsRead_;
    int64_t nextYieldAt_ = 0;
    std::optional<bool> ticksNeeded_; // as last told to the window
};

} // namespace installer
