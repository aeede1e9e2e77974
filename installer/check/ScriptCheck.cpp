#include "check/ScriptCheck.h"

#include "Diagnostics.h"
#include "check/Answers.h"
#include "check/Decisions.h"
#include "check/Facts.h"
#include "check/FindingLog.h"
#include "check/LabelLines.h"
#include "check/NameTable.h"
#include "check/RunMemo.h"
#include "check/ScriptWalk.h"
#include "commands/CommandTable.h"
#include "commands/Commands.h"
#include "files/HostFiles.h"
#include "script/LineMap.h"
#include "text/CodePage1250.h"
#include "vars/VariableList.h"
#include "window/ComponentNames.h"
#include "window/ScriptControls.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <deque>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace installer {

namespace {

constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';
// File names whose existence is remembered; a script that copies ever new files forgets them.
constexpr size_t kRememberedSources = 4096;

bool isWordByte(char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c >= 0x80;
}

bool isLetterByte(char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
}

// The control names o1 writes out, each counted once, as the window compares names. A name taken
// from a variable is not counted: how many of those a loop makes only a run knows.
class WrittenControlNames {
  public:
    // Counts the name numbered `number`; true when it is the one that takes the count past what
    // the window holds at a time.
    bool countIsOneTooMany(uint32_t number) {
        if (number >= seen_.size())
            seen_.resize(number + 1);
        if (seen_[number])
            return false;
        seen_[number] = true;
        return ++count_ == ScriptControls::kMostControls + 1;
    }

  private:
    std::vector<bool> seen_; // by the name's number in the NameTable
    size_t count_ = 0;
};

// The text each string variable is given where a run goes, where the script writes it out: the one
// p4 that declares it with a written value. Any other assignment (a2, a6, a p4 with a value or a
// kind word from a variable, a second p4) leaves its value to the run.
class WrittenStringValues {
  public:
    void noteWritten(uint32_t number, int32_t command) {
        int32_t& at = slot(number);
        at = at == kNone ? command : kUnknown;
    }
    void noteUnknown(uint32_t number) { slot(number) = kUnknown; }
    // The p4 that gives the name numbered `number` its only value, if there is one.
    std::optional<int32_t> only(uint32_t number) const {
        if (number >= commands_.size() || commands_[number] <= kNone)
            return std::nullopt;
        return commands_[number];
    }

  private:
    static constexpr int32_t kNone = 0, kUnknown = -1;
    int32_t& slot(uint32_t number) {
        if (number >= commands_.size())
            commands_.resize(number + 1, kNone);
        return commands_[number];
    }
    std::vector<int32_t> commands_; // by the name's number in the NameTable
};

class ScriptChecker final : private StepVisitor {
  public:
    ScriptChecker(std::unique_ptr<ScriptText> script, const SourceExists& sourceExists)
        : walk_(std::move(script)), lines_(walk_.bytes()), names_(walk_.bytes()),
          log_(walk_.bytes(), lines_), labels_(walk_.bytes()), sourceExists_(sourceExists) {}

    void run(const FindingSink& each) {
        checkBytes();
        walkTrustingStraightRuns();
        checkWaitsWithNothingBound();
        AnswerQuestions(walked_.facts, walk_, walked_.computed);
        DecideFindings(walked_.facts, walked_.bindingsAgain, walk_, log_);
        checkValuesTakenFromVariables();
        checkLabels();
        log_.handOn(each);
    }

  private:
    void report(Severity severity, int32_t position, const std::string& text) {
        log_.report(severity, position, text);
    }
    void error(int32_t position, const std::string& text) { log_.error(position, text); }
    void warning(int32_t position, const std::string& text) { log_.warning(position, text); }

    std::string where(int32_t position) const {
        const auto [line, column] = lines_.lineAndColumn(position);
        return std::to_string(line) + ":" + std::to_string(column);
    }
    const ScriptBytes& bytes() const { return walk_.bytes(); }

    // Most questions in a script of thousands of lines are about a name the same straight run
    // defined a few lines before: they are answered as they are asked, and keep nothing. Where a
    // way into a run turns up that the walk did not expect, the walk is done again without that.
    void walkTrustingStraightRuns() {
        const FindingLog::Mark before = log_.mark();
        walk_.walk(*this, true);
        if (walk_.straightRunsHeld())
            return;
        log_.dropSince(before);
        walked_ = WalkFacts(false);
        walk_.walk(*this, false);
    }

    // --- bytes and line ends ------------------------------------------------------------------

    // A script written with the wrong line ends has one on every line: the first is reported
    // with the number of the others, not each on its own.
    struct LineEnds {
        int32_t first = 0;
        size_t count = 0;
        void add(int32_t position) {
            if (count++ == 0)
                first = position;
        }
    };
    void checkBytes() {
        LineEnds bareLineFeeds, bareReturns;
        bool anyLineFeed = false;
        const int32_t size = bytes().size();
        for (int32_t p = 1; p <= size; ++p) {
            const char ch = bytes().at(p);
            anyLineFeed = anyLineFeed || ch == kLineFeed;
            if (ch == kLineFeed && (p == 1 || bytes().at(p - 1) != kCarriageReturn))
                bareLineFeeds.add(p);
            else if (ch == kCarriageReturn && (p == size || bytes().at(p + 1) != kLineFeed))
                bareReturns.add(p);
            else if (!definedInWindows1250(static_cast<unsigned char>(ch)))
                warning(p, "byte " + hex(static_cast<unsigned char>(ch)) +
                               " is not a character of Windows-1250");
        }
        reportLineEnds(bareLineFeeds, "a line feed without a carriage return ends this line; "
                                      "end lines with CR LF");
        reportLineEnds(bareReturns, "a carriage return without a line feed swallows the byte "
                                    "after it; end lines with CR LF");
        checkByteOrderMark();
        // A comment or label line is skipped up to its line feed: with none in the script, the
        // first line's is all there is.
        const char first = bytes().atOrNothing(1);
        if ((first == '~' || first == '^') && !anyLineFeed && bareReturns.count > 0)
            warning(1, "with no line feed in the script, this line runs to its end: nothing "
                       "after it runs; end lines with CR LF");
    }
    // Windows-1250 has no byte-order mark: those bytes are characters, and a script saved as
    // UTF-8 shows its texts garbled.
    bool startsWithByteOrderMark() const {
        return bytes().size() >= 3 && bytes().at(1) == '\xEF' && bytes().at(2) == '\xBB' &&
               bytes().at(3) == '\xBF';
    }
    void checkByteOrderMark() {
        if (startsWithByteOrderMark())
            warning(1, "the script starts with a UTF-8 byte order mark; it is read as "
                       "Windows-1250, so its texts come out garbled: save it as Windows-1250");
    }
    static std::string hex(unsigned char byte) {
        constexpr const char* kDigits = "0123456789ABCDEF";
        return std::string("0x") + kDigits[byte >> 4] + kDigits[byte & 15];
    }
    void reportLineEnds(const LineEnds& ends, const std::string& text) {
        if (ends.count == 0)
            return;
        std::string more;
        if (ends.count > 1)
            more = " (and " + std::to_string(ends.count - 1) + " more lines)";
        warning(ends.first, text + more);
    }

    // --- facts about names ---------------------------------------------------------------------

    uint32_t nameOf(NameSpace space, const Bytes& name, int32_t begin) {
        return names_.find(name, begin) * kNameSpaces + static_cast<uint32_t>(space);
    }
    // Where the script holds a field's value as it is: 0 when the reader changed it.
    static int32_t placeOf(const FieldRead& field) {
        return field.written == field.value ? field.begin : 0;
    }
    void addFact(NameSpace space, const Bytes& name, int32_t begin, FactKind kind, size_t field) {
        if (unreachable_ && !neededWhereNoRunGoes(space, kind))
            return;
        const uint32_t code = nameOf(space, name, begin);
        RunMemo& memo = walked_.memo;
        if (memo.answered(code, kind))
            return;
        if (unreachable_ && kind == FactKind::Definition && memo.keptWhereNoRunGoes(code))
            return;
        if (kind == FactKind::Definition)
            memo.noteDefinition(code);
        walked_.facts.emplace_back(code, static_cast<uint32_t>(position_), kind, field);
        kept_ = true;
    }

    // --- bindings again in the same run ----------------------------------------------------------

    // A binding of a control that the same run bound before, with no control made or deleted in
    // between, gets the answers of that first binding, but that its click action now exists: it
    // is kept as a pair of places instead of two questions. Pages of bindings read one after the
    // other would otherwise keep twice their size.
    bool repeatsBinding(const FieldRead& control) {
        if (control.reference || unreachable_)
            return false;
        const uint32_t code = nameOf(NameSpace::Control, control.value, placeOf(control));
        const std::optional<int32_t> first = walked_.memo.firstBinding(code);
        if (!first)
            return false;
        walked_.bindingsAgain.push_back(BindingAgain{position_, *first});
        kept_ = true;
        return true;
    }
    // The click action a first binding makes stays when its control is deleted: a control of that
    // name made again, and bound in the same run, is refused by the window.
    bool bindsWhereItsActionIsLeft(const FieldRead& control) {
        if (control.reference || unreachable_)
            return false;
        const uint32_t code = nameOf(NameSpace::Control, control.value, placeOf(control));
        const std::optional<int32_t> deleted = walked_.memo.actionLeftBehind(code);
        if (!deleted || !walked_.memo.answered(code, FactKind::UseControl))
            return false;
        const Bytes action = ScriptControls::clickActionName(control.value);
        error(control.begin, "a 1: the click action " + quoted(action) + " of control " +
                                 quoted(control.value) + ", bound before line " +
                                 std::to_string(lines_.lineAndColumn(*deleted).first) +
                                 " deleted it, stays: the window refuses to bind the control made "
                                 "again (A component named " +
                                 utf8FromWindows1250(action) + " already exists)");
        return true;
    }
    void rememberBinding(const FieldRead& control) {
        if (control.reference || unreachable_)
            return;
        const uint32_t code = nameOf(NameSpace::Control, control.value, placeOf(control));
        walked_.memo.noteBinding(code, position_);
    }

    // What a command creates, assigns or deletes: variables, controls made with a type that may
    // work, the component names those take, and the click actions of bound controls.
    void addDefinitions(const Step& step) {
        if (!step.row)
            return;
        const auto& f = step.fields;
        const auto add = [&](NameSpace space, const FieldRead& field, const Bytes& name,
                             int32_t begin) {
            if (field.reference) {
                walked_.computed.anyNameDefined[static_cast<size_t>(space)] = true;
                walked_.memo.noteComputedDefinition(space);
                if (unreachable_)
                    return;
                walked_.computed.positions[static_cast<size_t>(space)].push_back(position_);
                kept_ = true;
                return;
            }
            addFact(space, name, begin, FactKind::Definition, 0);
        };
        for (size_t i = 0; i < f.size() && i < step.row->fields.size(); ++i) {
            const FieldRead& field = f[i];
            switch (step.row->fields[i].role) {
            case FieldRole::NewVariable:
                for (const NameSpace space : variableSpaces(f[0]))
                    add(space, field, field.value, placeOf(field));
                noteStringValue(f, i);
                break;
            case FieldRole::OldVariable:
                for (const NameSpace space : variableSpaces(f[0]))
                    add(deletedSpace(space), field, field.value, placeOf(field));
                if (!f[0].reference) // a kind word from a variable may name either store
                    for (const NameSpace space : variableSpaces(f[0]))
                        noteDeletion(space, field);
                break;
            case FieldRole::IntTarget:
                add(NameSpace::Int, field, field.value, placeOf(field));
                break;
            case FieldRole::StrTarget:
                add(NameSpace::Str, field, field.value, placeOf(field));
                if (!field.reference && !unreachable_)
                    walked_.stringValues.noteUnknown(names_.find(field.value, placeOf(field)));
                break;
            case FieldRole::ControlName:
                if (f.size() >= 2 && (f[1].reference || isControlType(f[1].value))) {
                    add(NameSpace::Control, field, field.value, placeOf(field));
                    add(NameSpace::ControlComponent, field, ComponentNames::folded(field.value), 0);
                }
                break;
            case FieldRole::RemovedControl:
                add(NameSpace::DeletedControl, field, field.value, placeOf(field));
                noteDeletion(NameSpace::Control, field);
                if (!field.reference && !unreachable_)
                    walked_.memo.noteDeletionOfBound(
                        nameOf(NameSpace::Control, field.value, placeOf(field)), position_);
                break;
            case FieldRole::BoundControl:
                // A name as written is defined by the binding's question (checkClickActionName).
                if (field.reference)
                    add(NameSpace::ActionComponent, field, {}, 0);
                break;
            default:
                break;
            }
        }
    }
    // --- deletions twice
    // --------------------------------------------------------------------------

    // A deletion as written, where a run goes, of a name its straight run made before: the memo
    // knows it for the rest of the run. (A name no path makes is said to be missing as such.)
    void noteDeletion(NameSpace space, const FieldRead& name) {
        if (name.reference || unreachable_)
            return;
        const uint32_t code = nameOf(space, name.value, placeOf(name));
        if (walked_.memo.answered(code, FactKind::UseDeleted))
            walked_.memo.noteDeletion(code, position_);
    }
    // Every path to a command passes the commands before it in its straight run: a name deleted
    // there, and made again by nothing between, is missing here on every run. `what` says what
    // the command does with it ("is read here").
    bool deletedBefore(NameSpace space, const Bytes& name, int32_t begin, int32_t at,
                       const std::string& what) {
        if (unreachable_)
            return false;
        const auto before = walked_.memo.deletedBefore(nameOf(space, name, begin));
        if (!before)
            return false;
        error(at, describeName(space, name) + " " + what + ", but line " +
                      std::to_string(lines_.lineAndColumn(*before).first) +
                      " deleted it before, and every path here passes there");
        return true;
    }
    bool deletedBefore(NameSpace space, const FieldRead& field, const std::string& what) {
        return !field.reference &&
               deletedBefore(space, field.value, placeOf(field), field.begin, what);
    }

    // --- commands, as the walk reads them ------------------------------------------------------

    bool onCommand(const Step& step) override {
        log_.aboutCommand(step.position);
        position_ = step.position;
        unreachable_ = step.unreachable;
        kept_ = false;
        walked_.memo.startCommand(step.run);
        noteCommandAfterClose(step);
        addDefinitions(step);
        checkCommandFields(step);
        walked_.memo.endCommand();
        log_.aboutCommand(0);
        return kept_;
    }

    // t closes the window, but the run reads on: the commands after it in its run still run (a
    // page whose button says t and then falls into the copies installs the files).
    void noteCommandAfterClose(const Step& step) {
        if (walked_.closedAt != 0 && step.run == walked_.closedRun && !step.unreachable)
            warning(walked_.closedAt, "t closes the window, but the commands after it still run; "
                                      "let nothing follow t where the run should end");
        walked_.closedAt = 0;
        if (step.row && step.row->flow == Flow::Binds)
            walked_.anyBinding = true;
        if (step.row && !step.unreachable && !step.row->fields.empty() &&
            step.row->fields[0].role == FieldRole::WindowSize)
            walked_.windowShown = true;
        if (step.row && step.row->flow == Flow::Closes && !step.unreachable) {
            walked_.closedAt = step.position;
            walked_.closedRun = step.run;
        }
    }

    // A wait ends with a click on a bound control; with none bound anywhere, it ends only when the
    // window is closed.
    void checkWaitsWithNothingBound() {
        if (walked_.anyBinding)
            return;
        for (size_t node = 0; node < walk_.nodeCount(); ++node)
            if (walk_.waits(node) && walk_.reachable(node))
                warning(walk_.positionOf(node), "s waits for a click, but the script binds no "
                                                "control (a 1): the run waits until the window "
                                                "is closed");
    }

    // A command letter inside a word was meant as text. Where a jump or a click goes on inside a
    // line, reading starts at the letter, whatever stands before it: a label line ended by a
    // carriage return alone sends the jump past the byte after it, into the next line.
    bool inFreeText(int32_t position) const {
        if (walk_.isTarget(position) && bytes().at(position - 1) != kLineFeed)
            return false;
        const bool afterWord = position > 1 && isWordByte(bytes().at(position - 1)) &&
                               !(position == 4 && startsWithByteOrderMark());
        const bool beforeLetter =
            position < bytes().size() && isLetterByte(bytes().at(position + 1));
        return afterWord || beforeLetter;
    }

    void checkCommandFields(const Step& step) {
        const int32_t at = step.position;
        if (inFreeText(at)) {
            checkFreeText(step);
            return;
        }
        const std::string letter = "'" + step.command.substr(0, 1) + "'";
        if (step.cutShort && step.argsBegin == 0 && step.command.size() == 1) {
            error(at, "the script ends before the digit of " + letter);
            return;
        }
        if (!step.wellFormed) {
            error(at, letter + " must be followed by a blank and a digit");
            if (!step.known)
                return;
        }
        if (!step.known) {
            warning(at, quoted(step.command) + " is no command; it runs nothing");
            return;
        }
        if (step.cutShort) {
            error(at, "the script ends inside the argument list of " + step.command);
            return;
        }
        if (step.argStartFaulty)
            error(step.argsBegin,
                  step.command + ": the argument list must open with a blank and a double quote");
        if (step.otherFault)
            error(faultyFieldPosition(step), step.command + ": " + step.otherCause);
        checkFieldCount(step);
        checkFields(step);
    }
    // The one field that the reader judges by itself is o1's visible flag.
    static int32_t faultyFieldPosition(const Step& step) {
        for (size_t i = 0; i < step.fields.size(); ++i)
            if (step.kinds[i] == FieldKind::Byte)
                return step.fields[i].begin;
        return step.position;
    }

    // A letter in text runs; if it fails, the run ends there. One finding a line is enough: the
    // rest of such a line is text too. But a letter further on that fails where the first only ran
    // is the line's fault, said as an error.
    void checkFreeText(const Step& step) {
        const int32_t p = step.position;
        int32_t& begin = walked_.freeTextLineBegin;
        int32_t& end = walked_.freeTextLineEnd;
        // A digit that names no command runs nothing, and is no fault.
        const bool fails =
            !step.wellFormed || step.cutShort || step.argStartFaulty || step.otherFault;
        // Where no run goes, the text fails nobody: it is said, but as what may go wrong.
        const bool certain = fails && !step.unreachable;
        if (p >= begin && p <= end && (walked_.freeTextLineFails || !certain))
            return;
        walked_.freeTextLineFails = certain;
        begin = p;
        while (begin > 1 && bytes().at(begin - 1) != kLineFeed)
            --begin;
        end = p;
        while (end <= bytes().size() && bytes().at(end) != kLineFeed)
            ++end;
        // Before p1 the window has no size and no frame: a stray s waits in an empty one.
        const bool waitsUnshown =
            !fails && !walked_.windowShown && step.row && step.row->flow == Flow::Waits;
        const std::string text =
            "'" + step.command.substr(0, 1) + "' at " + where(p) + " runs as a command" +
            (fails ? " and fails" : "") +
            (waitsUnshown ? " and waits in an empty window without a frame, as no p 1 came before"
                          : "") +
            "; write free text after ~";
        report(certain ? Severity::Error : Severity::Warning, p, text);
    }

    // Fields as the author wrote them on the command's line: a list closed too early leaves the
    // reader running on into the next lines for the fields still missing. Only the bytes the reader
    // took for this list count: the commands after it on the same line are none of its fields.
    void checkFieldCount(const Step& step) {
        const size_t needed = neededFields(step);
        if (needed == 0 || step.argStartFaulty)
            return;
        const int32_t quote = step.argsBegin + 1;
        size_t commas = 0;
        size_t written = 0; // fields up to the last quote met so far
        for (int32_t p = quote + 1; p < step.argsEnd; ++p) {
            const char ch = bytes().at(p);
            if (ch == kCarriageReturn || ch == kLineFeed)
                break;
            if (ch == '"')
                written = commas + 1;
            commas += ch == ',' ? 1 : 0;
        }
        if (written == 0)
            return;
        // A text, and the name of a variable, take the commas up to the closing quote.
        const bool lastTakesCommas = step.kinds.empty() || step.kinds.back() == FieldKind::Str ||
                                     (!step.fields.empty() && step.fields.back().reference);
        // The reader takes whatever it meets as the fields' bytes: the run goes on with values
        // nobody meant, and faults only if they make no sense where they are used.
        if (written < needed || (written > needed && !lastTakesCommas))
            warning(quote, step.command + " needs " + std::to_string(needed) + " fields, found " +
                               std::to_string(written));
    }
    // A value read by its kind word (p4's) is not read after any other word.
    static size_t neededFields(const Step& step) {
        const std::span<const FieldLayout> layout = step.row->fields;
        const bool kindedValue = !layout.empty() && layout.back().kind == FieldKind::KindedValue;
        if (kindedValue && (step.fields.empty() ||
                            (step.fields[0].value != "int" && step.fields[0].value != "str")))
            return 0;
        return layout.size();
    }

    // Each field by what it may hold.
    void checkFields(const Step& step) {
        const auto& f = step.fields;
        const Bytes& c = step.command;
        for (size_t i = 0; i < f.size() && i < step.row->fields.size(); ++i) {
            switch (step.row->fields[i].role) {
            case FieldRole::VariableKind:
                checkKindWord(step);
                noteValueUse(f[i], i, ValueUse::Kind);
                break;
            case FieldRole::OldVariable:
                if (!f[0].reference) // a kind word from a variable may name either store
                    for (const NameSpace space : variableSpaces(f[0]))
                        if (!deletedBefore(space, f[i], "is deleted here"))
                            ask(space, f[i], i, FactKind::UseDeleted);
                break;
            case FieldRole::Label:
                checkLabel(c, f[i], labelUse(step, i));
                noteValueUse(f[i], i, asValueUse(labelUse(step, i)));
                break;
            case FieldRole::ControlName:
                if (f.size() >= 2) {
                    checkNewControl(step);
                    countWrittenControlName(f[0], f[1]);
                }
                break;
            case FieldRole::RemovedControl:
                if (!deletedBefore(NameSpace::Control, f[i], "is deleted here"))
                    ask(NameSpace::Control, f[i], i, FactKind::UseControl);
                break;
            case FieldRole::Control:
                if (!deletedBefore(NameSpace::Control, f[i], "is used here"))
                    ask(NameSpace::Control, f[i], i, FactKind::UseControl);
                break;
            case FieldRole::BoundControl:
                if (deletedBefore(NameSpace::Control, f[i], "is used here") ||
                    bindsWhereItsActionIsLeft(f[i]))
                    break;
                if (repeatsBinding(f[i]))
                    break;
                ask(NameSpace::Control, f[i], i, FactKind::BindControl);
                checkClickActionName(f[i], i);
                rememberBinding(f[i]);
                break;
            case FieldRole::Picture:
                checkPicture(f[i]);
                break;
            case FieldRole::SourceFile:
                if (namesAFile(c, f[i]))
                    checkSource(c, f[i]);
                if (i + 1 < f.size())
                    checkCopyOntoItself(c, f[i], f[i + 1]);
                break;
            case FieldRole::TargetFile:
                namesAFile(c, f[i]);
                break;
            case FieldRole::Coordinate:
                checkCoordinate(c, f[i]);
                break;
            default:
                break;
            }
        }
        checkReferences(step);
    }

    // Asks about a name as written; one taken from a variable may be any.
    void ask(NameSpace space, const FieldRead& field, size_t index, FactKind kind) {
        if (!field.reference)
            addFact(space, field.value, placeOf(field), kind, index);
    }

    enum class LabelUse { Jump, Click, MaybeBranch, Never };
    // How a label field leads on: a1 binds it to a click; i takes the first of its two labels
    // when its texts are equal, the second when not.
    static LabelUse labelUse(const Step& step, size_t field) {
        if (step.row->flow == Flow::Binds)
            return LabelUse::Click;
        const auto& f = step.fields;
        if (step.row->flow != Flow::Branches || f.size() < 4)
            return LabelUse::Jump;
        if (f[0].reference || f[1].reference)
            return LabelUse::MaybeBranch;
        const size_t taken = f[0].value == f[1].value ? 2 : 3;
        return field == taken ? LabelUse::Jump : LabelUse::Never;
    }

    // The run's copy takes the name through the same rule and refuses it when it names no file.
    bool namesAFile(const Bytes& command, const FieldRead& file) {
        if (file.reference || file.value.empty() || !localFileName(file.value).empty())
            return true;
        error(file.begin, command + ": " + quoted(file.value) +
                              " names no file on this system (a wildcard, a NUL or a byte "
                              "Windows-1250 leaves undefined)");
        return false;
    }

    // A copy onto itself is refused by every file system; names spelt alike are one file.
    void checkCopyOntoItself(const Bytes& command, const FieldRead& source,
                             const FieldRead& target) {
        if (source.reference || target.reference || source.value != target.value)
            return;
        error(source.begin, command + ": copies " + quoted(source.value) + " onto itself");
    }

    void checkKindWord(const Step& step) {
        const FieldRead& kind = step.fields[0];
        if (!kind.reference && kind.value != "int" && kind.value != "str")
            error(kind.begin,
                  step.command + ": the type must be int or str, not " + quoted(kind.value));
    }

    // A jump to a missing label faults when it runs; a binding to one only when its control is
    // clicked, which the check cannot know.
    // A branch whose texts are written out takes one label, known beforehand; one that compares a
    // variable may take either, and a missing label faults only if it does.
    void checkLabel(const Bytes& command, const FieldRead& label, LabelUse use) {
        if (label.reference || use == LabelUse::Never)
            return;
        const auto complain = [&](std::string text) {
            if (use == LabelUse::Click)
                warning(label.begin, text + "; a click on the control faults");
            else if (use == LabelUse::MaybeBranch)
                warning(label.begin, text + "; the run faults if it branches there");
            else
                error(label.begin, std::move(text));
        };
        if (label.value.empty()) {
            complain(command + ": the label is empty");
            return;
        }
        if (walk_.labelTarget(label.value))
            return;
        if (const auto caret = labels_.first(label.value)) {
            complain(command + ": label " + quoted(label.value) + " on line " +
                     std::to_string(lines_.lineAndColumn(*caret).first) +
                     " lies beyond the first " + std::to_string(Cursor::kLabelSearchLimit) +
                     " bytes, where labels are found");
            return;
        }
        std::string hint;
        if (bytes().size() > 0 && bytes().at(1) == '^')
            hint = " (a label on the first line is never found)";
        complain(command + ": no label " + quoted(label.value) + hint);
    }

    // An o1 for a control made before changes it: its name and type are not used again. Whether
    // it was made before is known once the whole script is read.
    void checkNewControl(const Step& step) {
        const FieldRead& name = step.fields[0];
        if (name.reference)
            return;
        const Bytes component = ComponentNames::folded(name.value);
        addFact(NameSpace::Control, name.value, placeOf(name), FactKind::NewMade, 0);
        addFact(NameSpace::ControlComponent, component, 0, FactKind::NewComponent, 0);
    }
    // More control names written out than the window holds at a time: a run that makes that many
    // without deleting any faults at the one too many. Said once, where reading meets that name.
    void countWrittenControlName(const FieldRead& name, const FieldRead& type) {
        if (name.reference || unreachable_ || !(type.reference || isControlType(type.value)))
            return;
        const uint32_t number = names_.find(ComponentNames::folded(name.value), 0);
        if (!walked_.writtenControlNames.countIsOneTooMany(number))
            return;
        const std::string most = std::to_string(ScriptControls::kMostControls);
        warning(name.begin, "o 1: the script names more than " + most + " controls; with " + most +
                                " of them made and none deleted (o 2), making another faults");
    }
    // The first binding of a control names a click action after it: a control of that name, or
    // the action left by a deleted control of the same name, makes the window refuse it.
    void checkClickActionName(const FieldRead& control, size_t index) {
        if (control.reference)
            return;
        const Bytes action = ComponentNames::folded(ScriptControls::clickActionName(control.value));
        addFact(NameSpace::ActionComponent, action, 0, FactKind::ClickAction, index);
    }
    void checkPicture(const FieldRead& file) {
        if (file.reference || file.value.empty())
            return;
        if (file.value.back() != 'p') {
            warning(file.begin, "p 3: picture " + quoted(file.value) +
                                    " does not end in a lowercase p and is never shown");
            return;
        }
        checkSource("p 3", file);
    }

    // Geometry counts modulo 256: 300 places a control at 44.
    void checkCoordinate(const Bytes& command, const FieldRead& field) {
        if (field.reference)
            return;
        // From the decimal digits, without a number that may not fit.
        int modulo = 0, value = 0;
        for (const char digit : field.value) {
            if (digit < '0' || digit > '9')
                return;
            modulo = (modulo * 10 + (digit - '0')) % 256;
            value = std::min(value * 10 + (digit - '0'), 256);
        }
        if (value == 256)
            warning(field.begin, command + ": " + field.value + " counts modulo 256, as " +
                                     std::to_string(modulo));
    }

    // A name that runs across a line end comes from a list closed too early, reported as such.
    void checkSource(const Bytes& command, const FieldRead& file) {
        if (file.reference || file.value.empty() ||
            file.value.find_first_of("\r\n\"") != Bytes::npos || sourceExists(file.value))
            return;
        warning(file.begin,
                command + ": " + quoted(file.value) + " does not exist next to the script");
    }
    bool sourceExists(const Bytes& name) {
        if (const auto known = sources_.find(name); known != sources_.end())
            return known->second;
        if (sources_.size() >= kRememberedSources)
            sources_.clear();
        return sources_[name] = sourceExists_(name);
    }

    // References read variables: a name that only ever holds a string is a fault in arithmetic,
    // and a name no path declares before is one when the command runs.
    void checkReferences(const Step& step) {
        const bool arithmetic =
            !step.row->fields.empty() && step.row->fields[0].role == FieldRole::IntTarget;
        for (size_t i = 0; i < step.fields.size(); ++i) {
            const FieldRead& field = step.fields[i];
            if (!field.reference || step.kinds[i] == FieldKind::Byte)
                continue;
            const Bytes name = field.written.substr(1);
            // The store's head record answers to its name from the start.
            if (name == kHeadName)
                continue;
            const NameSpace space =
                step.kinds[i] == FieldKind::Int ? NameSpace::Int : NameSpace::Str;
            const bool mayFaultInArithmetic = arithmetic && space == NameSpace::Int;
            if (deletedBefore(space, name, field.begin + 1, field.begin, "is read here"))
                continue;
            addFact(space, name, field.begin + 1,
                    mayFaultInArithmetic ? FactKind::UseReadArithmetic : FactKind::UseRead, i);
        }
    }

    // --- values taken from variables -------------------------------------------------------------

    // p4's field `index` is the name: a written string value is noted, anything else makes the
    // name's value the run's to know.
    void noteStringValue(const std::vector<FieldRead>& f, size_t index) {
        const FieldRead& name = f[index];
        if (name.reference || unreachable_ || (f[0].value != "str" && !f[0].reference))
            return;
        const uint32_t number = names_.find(name.value, placeOf(name));
        const bool written = !f[0].reference && index + 1 < f.size() && !f[index + 1].reference;
        if (!written) {
            walked_.stringValues.noteUnknown(number);
            return;
        }
        walked_.stringValues.noteWritten(number, position_);
        kept_ = true; // a node, so that whether a run gets there is known
    }
    bool reached(int32_t command) const {
        const int32_t node = walk_.nodeAt(command);
        return node >= 0 && walk_.reachable(static_cast<size_t>(node));
    }

    // A kind word or a label taken from a variable, where a run goes: judged once the script is
    // read, by the only value the variable is ever given, if the script writes it out.
    struct ValueUse {
        enum As : uint8_t { Jump, Click, MaybeBranch, Never, Kind };
        int32_t command;
        uint8_t field;
        As as;
    };
    static ValueUse::As asValueUse(LabelUse use) {
        switch (use) {
        case LabelUse::Jump:
            return ValueUse::Jump;
        case LabelUse::Click:
            return ValueUse::Click;
        case LabelUse::MaybeBranch:
            return ValueUse::MaybeBranch;
        default:
            return ValueUse::Never;
        }
    }
    void noteValueUse(const FieldRead& field, size_t index, ValueUse::As as) {
        if (!field.reference || unreachable_ || as == ValueUse::Never)
            return;
        walked_.valueUses.push_back(ValueUse{position_, static_cast<uint8_t>(index), as});
        kept_ = true; // a node, so that whether a run gets there is known
    }
    void checkValuesTakenFromVariables() {
        // A name taken from a variable may give any string variable any value.
        if (walked_.computed.anyNameDefined[static_cast<size_t>(NameSpace::Str)])
            return;
        for (const ValueUse& use : walked_.valueUses) {
            if (!reached(use.command))
                continue;
            const FieldRead field = walk_.readStepAt(use.command).fields[use.field];
            const Bytes command = walk_.readStepAt(use.command).command;
            const Bytes name = field.written.substr(1);
            if (name == kHeadName) // the store's head record has a value of its own
                continue;
            const auto given = walked_.stringValues.only(names_.find(name, field.begin + 1));
            // A value given only where no run goes is none: the read is of a name never declared.
            if (!given || !reached(*given))
                continue;
            const Bytes value = walk_.readStepAt(*given).fields[2].value;
            const std::string holds = quoted(field.written) + " is only ever " + quoted(value) +
                                      " (line " +
                                      std::to_string(lines_.lineAndColumn(*given).first) + ")";
            log_.aboutCommand(use.command);
            if (use.as == ValueUse::Kind) {
                if (value != "int" && value != "str")
                    error(field.begin, command + ": the type must be int or str; " + holds);
            } else if (value.empty() || !walk_.labelTarget(value)) {
                const std::string text = command + ": " + holds +
                                         ", and no label of that name "
                                         "is found";
                if (use.as == ValueUse::Click)
                    warning(field.begin, text + "; a click on the control faults");
                else if (use.as == ValueUse::MaybeBranch)
                    warning(field.begin, text + "; the run faults if it branches there");
                else
                    error(field.begin, text);
            }
            log_.aboutCommand(0);
        }
    }

    // --- answers, once the whole script is read ------------------------------------------------

    // --- labels ----------------------------------------------------------------------------------

    void checkLabels() {
        const std::vector<int32_t> jumped = walk_.reachedTargets(false);
        std::set<int32_t> jumpedTo(jumped.begin(), jumped.end());
        // A click leads anywhere only from a wait.
        if (walk_.reachesWait())
            for (const int32_t target : walk_.reachedTargets(true))
                jumpedTo.insert(target);
        for (const int32_t caret : labels_.carets()) {
            if (const int32_t first = labels_.firstLike(caret); first != caret) {
                log_.labelDefinedAgain(caret, first);
                continue;
            }
            const int32_t node = walk_.nodeAt(caret);
            const bool reachedByReading = node >= 0 && walk_.reachable(static_cast<size_t>(node));
            if (reachedByReading || jumpedTo.count(walk_.bytes().labelTextEnd(caret) + 2))
                continue;
            log_.labelNeverReached(caret);
        }
    }
    // Everything one walk of the script gathers: a walk done again starts from a new one.
    struct WalkFacts {
        explicit WalkFacts(bool trustRuns) : memo(trustRuns) {}

        RunMemo memo;
        std::deque<Fact> facts;
        std::deque<BindingAgain> bindingsAgain;
        ComputedDefinitions computed;
        WrittenControlNames writtenControlNames;
        int32_t freeTextLineBegin = 1, freeTextLineEnd = 0; // the line of the last free text
        bool freeTextLineFails = false;                     // and whether its finding is an error
        int32_t closedAt = 0;     // the t read just before, where a run reaches it; 0: none
        uint32_t closedRun = 0;   // its straight run
        bool anyBinding = false;  // an a1 anywhere
        bool windowShown = false; // a p1 read before, where a run goes
        WrittenStringValues stringValues;
        std::vector<ValueUse> valueUses;
    };

    ScriptWalk walk_;
    LineMap lines_;
    NameTable names_;
    FindingLog log_;
    LabelLines labels_;
    const SourceExists& sourceExists_;
    std::unordered_map<Bytes, bool> sources_;
    WalkFacts walked_{true};

    // The command being read.
    int32_t position_ = 0;     // of its letter
    bool kept_ = false;        // whether facts about it were kept
    bool unreachable_ = false; // whether no run reaches it
};

} // namespace

void CheckScript(std::unique_ptr<ScriptText> script, const SourceExists& sourceExists,
                 const FindingSink& each) {
    ScriptChecker(std::move(script), sourceExists).run(each);
}

std::vector<Finding> CheckScript(std::unique_ptr<ScriptText> script,
                                 const SourceExists& sourceExists) {
    std::vector<Finding> findings;
    CheckScript(std::move(script), sourceExists,
                [&findings](const Finding& finding) { findings.push_back(finding); });
    return findings;
}

} // namespace installer
