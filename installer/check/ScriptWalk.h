#pragma once
// Reads a script the way the run loop would, without running anything: from the first byte and
// from every line after a label line, through the interpreter's own Cursor, ArgumentReader and
// label search. What it reads becomes a graph of steps (commands and label lines) over positions:
// each step knows where reading goes on after it (the next byte, the labels of a jump, the labels
// a click can lead to). Every position is read at most once, so the walk always ends.

#include "Basics.h"
#include "args/ArgumentReader.h"
#include "commands/CommandTable.h"
#include "script/Cursor.h"
#include "vars/Variables.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace installer {

// A line that starts with "^" right after a line feed, wherever it lies.
struct LabelLine {
    int32_t caret = 0;
    Bytes text;         // up to the next carriage return
    int32_t target = 0; // where reading goes on after a jump to it
};

// One command or label line as read.
struct Step {
    int32_t position = 0;            // of the command letter, or of the label line's caret
    Bytes command;                   // as written, "p 6", "j"; empty for a label line
    bool wellFormed = true;          // the letter (and blank and digit) read as a command
    bool known = true;               // the letter and digit name a command
    const CommandRow* row = nullptr; // that command
    int32_t argsBegin = 0;           // position of the blank that opens the list; 0: no list
    bool argStartFaulty = false;     // the list opens with something but a blank and a quote
    bool cutShort = false;           // the script ends inside the list
    int32_t argsEnd = 0;             // position after the last byte the list took
    bool otherFault = false;         // any other fault the reader flagged (o1's visible flag)
    Bytes otherCause;                // what the reader said of it
    std::vector<FieldRead> fields;   // in order, as the reader took them
    std::vector<FieldKind> kinds;    // how each field was read (p4's value: Int or Str)
    std::vector<int32_t> next;       // positions where reading goes on after the step
    std::vector<int32_t> clicks;     // a1: where a click on the bound control goes on
    bool waitsForClick = false;      // s
    bool anyLabel = false;           // a jump or binding whose label is computed: it may be any
};

class ScriptWalk {
  public:
    explicit ScriptWalk(std::unique_ptr<ScriptText> script);
    ScriptWalk(const ScriptWalk&) = delete;
    ScriptWalk& operator=(const ScriptWalk&) = delete;

    const ScriptText& text() const { return *cursor_.script(); }
    const std::vector<Step>& steps() const { return steps_; }
    const std::vector<LabelLine>& labelLines() const { return labelLines_; }
    // The steps that may follow each step, by index; a wait is followed by the labels that the
    // bindings met on the way from the start lead to.
    const std::vector<std::vector<int32_t>>& successors() const { return successors_; }
    // The step a run from the first byte meets first; -1 for none.
    int32_t entryStep() const {
        return firstStep_.size() > 1 && firstStep_[1] >= 0 ? firstStep_[1] : -1;
    }
    // Which steps a run from the first byte can reach.
    const std::vector<bool>& reachable() const { return reachable_; }
    // Whether reading at the top level passed `position` on some path from some entry.
    bool readAtTopLevel(int32_t position) const;
    // Where a jump to `name` goes on, by the interpreter's own label search.
    std::optional<int32_t> labelTarget(const Bytes& name);

  private:
    void findLabelLines();
    void walkFrom(int32_t entry);
    void settlePending(int32_t step);
    bool readStep(char ch, int32_t position);
    Step readCommand(char letter, int32_t position);
    char readLetterDigit(Step& step);
    void readArguments(Step& step);
    void noteTargets(Step& step);
    void linkSteps();
    void findReachable();
    void addTargetSteps(const std::vector<int32_t>& positions, std::vector<int32_t>& out) const;

    int32_t lastPositionOf(char delimiter) const {
        return delimiter == ',' ? lastComma_ : lastQuote_;
    }

    Cursor cursor_;
    int32_t lastComma_ = 0; // the last comma and double quote of the script; 0: none
    int32_t lastQuote_ = 0;
    Variables noVariables_;
    Faults faults_;
    FieldCollector collector_;
    ArgumentReader args_;

    std::vector<LabelLine> labelLines_;
    std::vector<int32_t> findableTargets_; // after every label line the search finds
    std::vector<Step> steps_;
    // Per position read at the top level: the step that reading from there meets first, or one of
    // the marks below.
    std::vector<int32_t> firstStep_;
    std::vector<int32_t> pending_; // positions of the walk under way that wait for their step
    std::vector<std::vector<int32_t>> successors_;
    std::vector<bool> reachable_;
};

} // namespace installer
