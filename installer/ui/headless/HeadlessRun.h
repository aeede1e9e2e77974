#pragma once
// The installer with no window and no display, for runs no one watches: the interpreter drives the
// memory window (the form and its controls as state alone, through the same EventDelivery as the
// real windows), each report's text goes to standard error and is answered
// with OK, and each wait for a click is answered by the command line's next --click, after the
// --type texts before it went into their edit boxes.

#include "CommandLine.h"
#include "Interpreter.h"
#include "TextSink.h"
#include "ui/memory/PictureFiles.h"

#include <functional>
#include <string>
#include <vector>

namespace installer {

// The memory window, with pictures from the system's files, whose boxes say their text on a sink
// instead of opening.
class HeadlessWindow : public MemoryWindow {
  public:
    HeadlessWindow(LocalName localName, TextSink& err);

  protected:
    void runMessageBox(const Bytes& text, const Bytes& caption, MessageIcon icon) override;
    void runErrorBox(const Bytes& message) override;

  private:
    TextSink& err_;
};

// A text of the command line (the system's encoding) as the script's bytes, as if typed.
using ScriptTextOf = std::function<Bytes(const std::string&)>;

// Statuses beyond the interpreter's 0 and 1.
inline constexpr int kNoClickLeftStatus = 3;

class HeadlessRun {
  public:
    HeadlessRun(FileSystem& files, LocalName localName, ScriptTextOf scriptText,
                std::vector<HeadlessAction> actions, TextSink& err);
    HeadlessRun(const HeadlessRun&) = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;

    // Before run(): its log and observer are set as on a windowed run.
    Interpreter& interpreter() { return interpreter_; }
    // Runs install.ini of the current folder to its end and answers its waits; the exit status:
    // 0 ended or quit, 1 after a report, 2 when an action does not fit the script (a control that
    // is not there, not bound, or an action left over), 3 when it waits and no click is left.
    int run();

  private:
    void runUntilRest();
    int finish();
    bool typeInto(const HeadlessAction& action);
    bool clickOn(const HeadlessAction& action);
    // The control a user could reach by that name; kNoControl, after saying why, otherwise.
    ControlId reachable(const std::string& option, const std::string& name);
    std::string clickableControls() const;

    HeadlessWindow window_;
    Interpreter interpreter_;
    ScriptTextOf scriptText_;
    std::vector<HeadlessAction> actions_;
    size_t next_ = 0;
    TextSink& err_;
};

} // namespace installer
