#include "check/ScriptCheck.h"

#include "Diagnostics.h"
#include "check/ChainGraph.h"
#include "check/ScriptWalk.h"
#include "commands/CommandTable.h"
#include "commands/Commands.h"
#include "script/LineIndex.h"
#include "text/CodePage1250.h"
#include "vars/VariableList.h"
#include "window/ComponentNames.h"
#include "window/ScriptControls.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

namespace installer {

namespace {

constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';
constexpr size_t kLongestQuote = 60;

// A script text as a message shows it: UTF-8, on one line, not too long.
std::string quoted(const Bytes& text) {
    Bytes shown = lineEndsShown(text.substr(0, kLongestQuote));
    if (text.size() > kLongestQuote)
        shown += "...";
    return "'" + utf8FromWindows1250(shown) + "'";
}

bool isWordByte(char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c >= 0x80;
}

bool isLetterByte(char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
}

// Names live in three places: integer variables, string variables, controls. What deletes them
// is followed apart, and so are the window's component names (compared as the window compares
// them), which controls and their click actions take.
enum class NameSpace {
    Int,
    Str,
    Control,
    DeletedInt,
    DeletedStr,
    DeletedControl,
    ControlComponent,
    ActionComponent
};

NameSpace deletedSpace(NameSpace space) {
    switch (space) {
    case NameSpace::Int:
        return NameSpace::DeletedInt;
    case NameSpace::Str:
        return NameSpace::DeletedStr;
    default:
        return NameSpace::DeletedControl;
    }
}

std::string describe(NameSpace space, const Bytes& name) {
    switch (space) {
    case NameSpace::Int:
        return "integer variable " + quoted(name);
    case NameSpace::Str:
        return "string variable " + quoted(name);
    default:
        return "control " + quoted(name);
    }
}

// The stores a kind word names; one taken from a variable may name either.
std::vector<NameSpace> variableSpaces(const FieldRead& kind) {
    if (kind.reference)
        return {NameSpace::Int, NameSpace::Str};
    if (kind.value == "int")
        return {NameSpace::Int};
    if (kind.value == "str")
        return {NameSpace::Str};
    return {};
}

class ScriptChecker {
  public:
    ScriptChecker(std::unique_ptr<ScriptText> script, const SourceExists& sourceExists)
        : walk_(std::move(script)), lines_(walk_.text()), sourceExists_(sourceExists) {}

    std::vector<Finding> run() {
        checkBytes();
        gatherNames();
        for (size_t i = 0; i < walk_.steps().size(); ++i)
            if (!walk_.steps()[i].command.empty())
                checkCommand(i);
        answerNameQueries();
        checkLabels();
        std::stable_sort(findings_.begin(), findings_.end(),
                         [](const Finding& a, const Finding& b) {
                             return std::pair(a.line, a.column) < std::pair(b.line, b.column);
                         });
        return std::move(findings_);
    }

  private:
    void report(Severity severity, int32_t position, std::string text) {
        const auto [line, column] = lines_.lineAndColumn(position);
        findings_.push_back(Finding{line, column, severity, std::move(text), reportingFor_});
    }
    void error(int32_t position, std::string text) {
        report(Severity::Error, position, std::move(text));
    }
    void warning(int32_t position, std::string text) {
        report(Severity::Warning, position, std::move(text));
    }
    std::string where(int32_t position) const {
        const auto [line, column] = lines_.lineAndColumn(position);
        return std::to_string(line) + ":" + std::to_string(column);
    }
    const ScriptText& text() const { return walk_.text(); }

    // --- bytes and line ends ------------------------------------------------------------------

    // A script written with the wrong line ends has one on every line: the first is reported
    // with the number of the others, not each on its own.
    void checkBytes() {
        std::vector<int32_t> bareLineFeeds, bareReturns;
        for (int32_t p = 1; p <= text().size(); ++p) {
            const char ch = text().at(p);
            if (ch == kLineFeed && (p == 1 || text().at(p - 1) != kCarriageReturn))
                bareLineFeeds.push_back(p);
            else if (ch == kCarriageReturn && (p == text().size() || text().at(p + 1) != kLineFeed))
                bareReturns.push_back(p);
            else if (!definedInWindows1250(static_cast<unsigned char>(ch)))
                warning(p, "byte " + hex(static_cast<unsigned char>(ch)) +
                               " is not a character of Windows-1250");
        }
        reportLineEnds(bareLineFeeds, "a line feed without a carriage return ends this line; "
                                      "end lines with CR LF");
        reportLineEnds(bareReturns, "a carriage return without a line feed swallows the byte "
                                    "after it; end lines with CR LF");
    }
    static std::string hex(unsigned char byte) {
        constexpr const char* kDigits = "0123456789ABCDEF";
        return std::string("0x") + kDigits[byte >> 4] + kDigits[byte & 15];
    }
    void reportLineEnds(const std::vector<int32_t>& positions, const std::string& text) {
        if (positions.empty())
            return;
        std::string more;
        if (positions.size() > 1)
            more = " (and " + std::to_string(positions.size() - 1) + " more lines)";
        warning(positions.front(), text + more);
    }

    // --- names a script defines ----------------------------------------------------------------

    struct Definition {
        NameSpace space;
        Bytes name;
        bool computed; // the name comes from a variable: it may be any
    };

    // What a step creates, assigns or deletes: variables, controls made with a type that may work,
    // the component names those take, and the click actions of bound controls.
    static std::vector<Definition> definitionsOf(const Step& step) {
        std::vector<Definition> result;
        if (!step.row)
            return result;
        const auto& f = step.fields;
        const auto add = [&](NameSpace space, const FieldRead& field, Bytes name) {
            result.push_back({space, std::move(name), field.reference});
        };
        for (size_t i = 0; i < f.size() && i < step.row->fields.size(); ++i) {
            const FieldRead& field = f[i];
            switch (step.row->fields[i].role) {
            case FieldRole::NewVariable:
                for (const NameSpace space : variableSpaces(f[0]))
                    add(space, field, field.value);
                break;
            case FieldRole::OldVariable:
                for (const NameSpace space : variableSpaces(f[0]))
                    add(deletedSpace(space), field, field.value);
                break;
            case FieldRole::IntTarget:
                add(NameSpace::Int, field, field.value);
                break;
            case FieldRole::StrTarget:
                add(NameSpace::Str, field, field.value);
                break;
            case FieldRole::ControlName:
                if (f.size() >= 2 && (f[1].reference || isControlType(f[1].value))) {
                    add(NameSpace::Control, field, field.value);
                    add(NameSpace::ControlComponent, field, ComponentNames::folded(field.value));
                }
                break;
            case FieldRole::RemovedControl:
                add(NameSpace::DeletedControl, field, field.value);
                break;
            case FieldRole::BoundControl:
                add(NameSpace::ActionComponent, field,
                    ComponentNames::folded(ScriptControls::clickActionName(field.value)));
                break;
            default:
                break;
            }
        }
        return result;
    }
    static bool isControlType(const Bytes& value) {
        return controlKindOfType(static_cast<uint8_t>(std::stol(value))).has_value();
    }

    void gatherNames() {
        for (size_t i = 0; i < walk_.steps().size(); ++i)
            for (const Definition& d : definitionsOf(walk_.steps()[i])) {
                if (d.computed)
                    anyNameDefined_.insert(d.space);
                else
                    everDefined_.insert({d.space, d.name});
                if (!walk_.reachable()[i])
                    continue;
                if (d.computed)
                    computedDefiners_[d.space].push_back(i);
                else
                    definers_[{d.space, d.name}].push_back(i);
            }
    }
    bool everDefined(NameSpace space, const Bytes& name) const {
        return anyNameDefined_.count(space) || everDefined_.count({space, name});
    }

    // Whether some path defines a name before it reaches a step is asked for every step that needs
    // it, and answered once all are known: one search per name. A question gets a slot for its
    // answer; what follows from the answers is decided once all are in.
    enum class Question {
        DefinedBefore,  // some path defines the name before the step
        MaybeUndefined, // some path from the start reaches the step without defining it
        MaybeDeleted    // some path deletes it and reaches the step without a new definition
    };
    struct NameQuery {
        size_t step;
        size_t slot;
        Question question;
    };
    size_t ask(Question question, NameSpace space, const Bytes& name, size_t step) {
        const size_t slot = answers_.size();
        answers_.push_back(0);
        nameQueries_[{space, name}].push_back(NameQuery{step, slot, question});
        return slot;
    }
    size_t askIfDefinedBefore(NameSpace space, const Bytes& name, size_t step) {
        return ask(Question::DefinedBefore, space, name, step);
    }
    void whenAnswered(std::function<void()> decision) {
        decisions_.push_back([this, command = reportingFor_, decide = std::move(decision)] {
            reportingFor_ = command;
            decide();
        });
    }
    bool answer(size_t slot) const { return answers_[slot] != 0; }
    std::vector<size_t> definersOf(NameSpace space, const Bytes& name) {
        std::vector<size_t> definers = computedDefiners_[space];
        if (const auto found = definers_.find({space, name}); found != definers_.end())
            definers.insert(definers.end(), found->second.begin(), found->second.end());
        return definers;
    }
    // Deletions are followed along jumps only: which bindings a click may still have is not
    // followed, and every click leading everywhere would have every deletion reach every use.
    std::vector<std::vector<int32_t>> successorsWithoutClicks() const {
        std::vector<std::vector<int32_t>> successors = walk_.successors();
        for (size_t i = 0; i < successors.size(); ++i)
            if (walk_.steps()[i].waitsForClick)
                successors[i].clear();
        return successors;
    }
    void answerNameQueries() {
        ChainGraph chains(walk_.successors());
        std::optional<ChainGraph> jumpChains;
        const int32_t entry = walk_.entryStep();
        for (const auto& [key, queries] : nameQueries_) {
            const std::vector<size_t> definers = definersOf(key.first, key.second);
            for (const Question question :
                 {Question::DefinedBefore, Question::MaybeUndefined, Question::MaybeDeleted}) {
                std::vector<size_t> steps, slots;
                for (const NameQuery& query : queries)
                    if (query.question == question) {
                        steps.push_back(query.step);
                        slots.push_back(query.slot);
                    }
                if (steps.empty())
                    continue;
                std::vector<bool> answers;
                if (question == Question::DefinedBefore) {
                    answers = chains.reachedFrom(definers, steps);
                } else if (question == Question::MaybeUndefined) {
                    std::vector<size_t> entries;
                    if (entry >= 0)
                        entries.push_back(static_cast<size_t>(entry));
                    answers = chains.reachedAvoiding(entries, {}, definers, steps);
                } else {
                    if (!jumpChains)
                        jumpChains.emplace(successorsWithoutClicks());
                    answers = jumpChains->reachedAvoiding(
                        {}, definersOf(deletedSpace(key.first), key.second), definers, steps);
                }
                for (size_t i = 0; i < slots.size(); ++i)
                    answers_[slots[i]] = answers[i] ? 1 : 0;
            }
        }
        for (const auto& decide : decisions_)
            decide();
        reportingFor_ = 0;
    }

    // --- commands ------------------------------------------------------------------------------

    // A command letter inside a word was meant as text.
    bool inFreeText(int32_t position) const {
        const bool afterWord = position > 1 && isWordByte(text().at(position - 1));
        const bool beforeLetter = position < text().size() && isLetterByte(text().at(position + 1));
        return afterWord || beforeLetter;
    }

    void checkCommand(size_t index) {
        reportingFor_ = walk_.steps()[index].position;
        checkCommandFields(index);
        reportingFor_ = 0;
    }
    void checkCommandFields(size_t index) {
        const Step& step = walk_.steps()[index];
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
        checkFields(index);
    }
    // The one field that the reader judges by itself is o1's visible flag.
    static int32_t faultyFieldPosition(const Step& step) {
        for (size_t i = 0; i < step.fields.size(); ++i)
            if (step.kinds[i] == FieldKind::Byte)
                return step.fields[i].begin;
        return step.position;
    }

    // A letter in text runs; if it fails, the run ends there. One finding a line is enough: the
    // rest of such a line is text too.
    void checkFreeText(const Step& step) {
        const int32_t line = lines_.lineAndColumn(step.position).first;
        if (line == lastFreeTextLine_)
            return;
        lastFreeTextLine_ = line;
        // A digit that names no command runs nothing, and is no fault.
        const bool fails =
            !step.wellFormed || step.cutShort || step.argStartFaulty || step.otherFault;
        const std::string text = "'" + step.command.substr(0, 1) + "' at " + where(step.position) +
                                 " runs as a command" + (fails ? " and fails" : "") +
                                 "; write free text after ~";
        report(fails ? Severity::Error : Severity::Warning, step.position, text);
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
            const char ch = text().at(p);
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
    static size_t neededFields(const Step& step) {
        if (step.command == "p 4")
            return step.fields.empty() ||
                           (step.fields[0].value != "int" && step.fields[0].value != "str")
                       ? 0
                       : 3;
        return step.row->fields.size();
    }

    // Each field by what it may hold.
    void checkFields(size_t index) {
        const Step& step = walk_.steps()[index];
        const auto& f = step.fields;
        const Bytes& c = step.command;
        for (size_t i = 0; i < f.size() && i < step.row->fields.size(); ++i) {
            switch (step.row->fields[i].role) {
            case FieldRole::VariableKind:
                checkKindWord(step);
                break;
            case FieldRole::OldVariable:
                if (!f[0].reference) // a kind word from a variable may name either store
                    for (const NameSpace space : variableSpaces(f[0]))
                        requireDefinedBefore(index, space, f[i], "is deleted here");
                break;
            case FieldRole::Label:
                checkLabel(c, f[i], labelUse(step, i));
                break;
            case FieldRole::ControlName:
                if (f.size() >= 2)
                    checkNewControl(index);
                break;
            case FieldRole::Control:
            case FieldRole::RemovedControl:
                requireDefinedBefore(index, NameSpace::Control, f[i], "is used here");
                break;
            case FieldRole::BoundControl:
                requireDefinedBefore(index, NameSpace::Control, f[i], "is used here");
                checkClickActionName(index, f[i]);
                break;
            case FieldRole::Picture:
                checkPicture(f[i]);
                break;
            case FieldRole::SourceFile:
                checkSource(c, f[i]);
                if (i + 1 < f.size())
                    checkCopyOntoItself(c, f[i], f[i + 1]);
                break;
            default:
                break;
            }
        }
        checkReferences(index);
    }

    enum class LabelUse { Jump, Click, MaybeBranch, Never };
    // How a label field leads on: a1 binds it to a click; i takes the first of its two labels
    // when its texts are equal, the second when not.
    static LabelUse labelUse(const Step& step, size_t field) {
        if (step.row->fields[0].role == FieldRole::BoundControl)
            return LabelUse::Click;
        const auto& f = step.fields;
        if (step.row->fields[0].role != FieldRole::Text || f.size() < 4)
            return LabelUse::Jump;
        if (f[0].reference || f[1].reference)
            return LabelUse::MaybeBranch;
        const size_t taken = f[0].value == f[1].value ? 2 : 3;
        return field == taken ? LabelUse::Jump : LabelUse::Never;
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
        if (const auto caret = firstLabelLine(label.value)) {
            complain(command + ": label " + quoted(label.value) + " on line " +
                     std::to_string(lines_.lineAndColumn(*caret).first) +
                     " lies beyond the first " + std::to_string(Cursor::kLabelSearchLimit) +
                     " bytes, where labels are found");
            return;
        }
        std::string hint;
        if (text().size() > 0 && text().at(1) == '^')
            hint = " (a label on the first line is never found)";
        complain(command + ": no label " + quoted(label.value) + hint);
    }

    // The caret of the first label line of that text, wherever it lies; found once for all.
    std::optional<int32_t> firstLabelLine(const Bytes& text) {
        if (!labelLineIndex_) {
            labelLineIndex_.emplace();
            for (const LabelLine& line : walk_.labelLines())
                labelLineIndex_->try_emplace(line.text, line.caret);
        }
        const auto found = labelLineIndex_->find(text);
        if (found == labelLineIndex_->end())
            return std::nullopt;
        return found->second;
    }

    void checkNewControl(size_t index) {
        const Step& step = walk_.steps()[index];
        const FieldRead name = step.fields[0];
        const FieldRead type = step.fields[1];
        if (name.reference)
            return;
        const auto checkAsNew = [this, name, type] {
            if (!type.reference && !isControlType(type.value)) {
                error(type.begin, "o 1: the type of a new control must be 1 (push button) or 2 "
                                  "(edit box), not " +
                                      type.value);
                return;
            }
            try {
                ComponentNames names;
                names.assign(1, name.value);
            } catch (const PlatformError&) {
                error(name.begin, "o 1: the window refuses the control name " + quoted(name.value) +
                                      refusalReason(name.value));
            }
        };
        if (!walk_.reachable()[index]) {
            checkAsNew();
            return;
        }
        // An o1 for a control made before changes it: its name and type are not used again.
        const size_t made = askIfDefinedBefore(NameSpace::Control, name.value, index);
        const Bytes component = ComponentNames::folded(name.value);
        const size_t likeNamed = askIfDefinedBefore(NameSpace::ControlComponent, component, index);
        const size_t action = askIfDefinedBefore(NameSpace::ActionComponent, component, index);
        whenAnswered([this, checkAsNew, made, likeNamed, action, name] {
            if (answer(action))
                warning(name.begin, "o 1: a 1 may have named a click action " + quoted(name.value) +
                                        " before (case does not count); the window then refuses "
                                        "a control of that name");
            if (answer(made))
                return;
            checkAsNew();
            if (answer(likeNamed))
                warning(name.begin, "o 1: a control named like " + quoted(name.value) +
                                        " may exist already (case does not count); the window "
                                        "then refuses this one");
        });
    }

    // The first binding of a control names a click action after it: a control of that name, or
    // the action left by a deleted control of the same name, makes the window refuse it.
    void checkClickActionName(size_t index, const FieldRead& control) {
        if (control.reference || !walk_.reachable()[index])
            return;
        const Bytes action = ComponentNames::folded(ScriptControls::clickActionName(control.value));
        const size_t likeNamed = askIfDefinedBefore(NameSpace::ControlComponent, action, index);
        const size_t bound = askIfDefinedBefore(NameSpace::ActionComponent, action, index);
        const size_t deleted = askIfDefinedBefore(NameSpace::DeletedControl, control.value, index);
        whenAnswered([this, likeNamed, bound, deleted, control] {
            const std::string actionName = quoted(ScriptControls::clickActionName(control.value));
            if (answer(likeNamed))
                warning(control.begin, "a 1: a control may be named like the click action " +
                                           actionName +
                                           " (case does not count); the window then refuses it");
            else if (answer(bound) && answer(deleted))
                warning(control.begin, "a 1: the click action " + actionName +
                                           " of a deleted control of this name may still exist; "
                                           "the window then refuses a new one");
        });
    }
    static std::string refusalReason(const Bytes& name) {
        if (!ComponentNames::isIdentifier(name))
            return ": a name is a letter or underscore, then letters, digits and underscores";
        return ": the window's own components hodiny, ActionList1 and Buttonclick hold it "
               "(case does not count)";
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

    // A name that runs across a line end comes from a list closed too early, reported as such.
    void checkSource(const Bytes& command, const FieldRead& file) {
        if (file.reference || file.value.empty() ||
            file.value.find_first_of("\r\n\"") != Bytes::npos || sourceExists_(file.value))
            return;
        warning(file.begin,
                command + ": " + quoted(file.value) + " does not exist next to the script");
    }

    // References read variables: a name that only ever holds a string is a fault in arithmetic,
    // and a name no path declares before is one when the command runs.
    void checkReferences(size_t index) {
        const Step& step = walk_.steps()[index];
        const bool arithmetic =
            step.command == "a 3" || step.command == "a 4" || step.command == "a 5";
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
            if (arithmetic && space == NameSpace::Int && !everDefined(NameSpace::Int, name) &&
                everDefined(NameSpace::Str, name)) {
                error(field.begin, quoted(name) + " is only ever a string variable; " +
                                       step.command + " needs an integer");
                continue;
            }
            FieldRead named = field;
            named.value = name;
            named.reference = false;
            requireDefinedBefore(index, space, named, "is read here");
        }
    }

    // A name no path defines before a step reached from the start is a fault whenever the step
    // runs; one that some path may have deleted before is one on that path.
    void requireDefinedBefore(size_t index, NameSpace space, const FieldRead& field,
                              const std::string& what) {
        if (field.reference || !walk_.reachable()[index])
            return;
        const size_t defined = askIfDefinedBefore(space, field.value, index);
        const size_t undefined = ask(Question::MaybeUndefined, space, field.value, index);
        const size_t deleted = ask(Question::MaybeDeleted, space, field.value, index);
        const std::string made = space == NameSpace::Control ? "creates" : "declares";
        const std::string subject = describe(space, field.value) + " " + what;
        const int32_t position = field.begin;
        whenAnswered([this, defined, undefined, deleted, made, subject, position] {
            if (!answer(defined))
                error(position, subject + ", but no path " + made + " it before");
            else if (answer(undefined))
                warning(position,
                        subject + ", but a path may reach it that " + made + " it nowhere before");
            else if (answer(deleted))
                warning(position, subject + ", but a path may have deleted it before");
        });
    }

    // --- labels ----------------------------------------------------------------------------------

    void checkLabels() {
        std::set<int32_t> jumpedTo, clickedTo;
        std::map<int32_t, bool> labelStepReached; // caret -> reached by reading on
        bool waits = false;
        for (size_t i = 0; i < walk_.steps().size(); ++i) {
            const Step& step = walk_.steps()[i];
            if (step.command.empty()) {
                labelStepReached[step.position] = walk_.reachable()[i];
                continue;
            }
            if (!walk_.reachable()[i])
                continue;
            if (step.command == "j" || step.command == "i")
                jumpedTo.insert(step.next.begin(), step.next.end());
            clickedTo.insert(step.clicks.begin(), step.clicks.end());
            waits = waits || step.waitsForClick;
        }
        // A click leads anywhere only from a wait.
        if (waits)
            jumpedTo.insert(clickedTo.begin(), clickedTo.end());
        std::map<Bytes, int32_t> firstCaret;
        for (const LabelLine& label : walk_.labelLines()) {
            if (label.text.empty())
                continue;
            const auto [first, isFirst] = firstCaret.try_emplace(label.text, label.caret);
            if (!isFirst) {
                warning(label.caret, "label " + quoted(label.text) +
                                         " is defined again; jumps go "
                                         "to the first, on line " +
                                         std::to_string(lines_.lineAndColumn(first->second).first));
                continue;
            }
            const bool reached = labelStepReached[label.caret] || jumpedTo.count(label.target);
            if (reached)
                continue;
            std::string text = "label " + quoted(label.text) + " is never reached";
            if (label.caret > Cursor::kLabelSearchLimit)
                text += " (labels are found only in the first " +
                        std::to_string(Cursor::kLabelSearchLimit) + " bytes)";
            warning(label.caret, text);
        }
    }

    ScriptWalk walk_;
    LineIndex lines_;
    const SourceExists& sourceExists_;
    std::vector<Finding> findings_;
    int32_t reportingFor_ = 0; // the command whose findings are being made
    int32_t lastFreeTextLine_ = 0;
    std::set<std::pair<NameSpace, Bytes>> everDefined_;
    std::set<NameSpace> anyNameDefined_;
    std::map<std::pair<NameSpace, Bytes>, std::vector<size_t>> definers_;
    std::map<NameSpace, std::vector<size_t>> computedDefiners_;
    std::map<std::pair<NameSpace, Bytes>, std::vector<NameQuery>> nameQueries_;
    std::vector<char> answers_;
    std::optional<std::unordered_map<Bytes, int32_t>> labelLineIndex_;
    std::vector<std::function<void()>> decisions_;
};

} // namespace

std::vector<Finding> CheckScript(std::unique_ptr<ScriptText> script,
                                 const SourceExists& sourceExists) {
    return ScriptChecker(std::move(script), sourceExists).run();
}

} // namespace installer
