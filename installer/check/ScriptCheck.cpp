#include "check/ScriptCheck.h"

#include "Diagnostics.h"
#include "check/ChainGraph.h"
#include "check/LineMap.h"
#include "check/NameTable.h"
#include "check/ScriptWalk.h"
#include "commands/CommandTable.h"
#include "commands/Commands.h"
#include "files/HostFiles.h"
#include "text/CodePage1250.h"
#include "vars/VariableList.h"
#include "window/ComponentNames.h"
#include "window/ScriptControls.h"

#include <algorithm>
#include <array>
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
constexpr size_t kLongestQuote = 60;
// File names whose existence is remembered; a script that copies ever new files forgets them.
constexpr size_t kRememberedSources = 4096;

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
enum class NameSpace : uint8_t {
    Int,
    Str,
    Control,
    DeletedInt,
    DeletedStr,
    DeletedControl,
    ControlComponent,
    ActionComponent
};
constexpr size_t kNameSpaces = 8;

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

// What the checker keeps of a name at a command: a definition, or a question whose answer decides
// a finding once the whole script is read. Questions of one command are decided in the order they
// were asked: those about a field's role by field, then those about references by field.
enum class FactKind : uint8_t {
    Definition,
    UseDeleted,   // p5's variable: defined before, on every path, and not deleted?
    NewMade,      // o1: the control made before?
    NewComponent, // o1: a control, and a click action, of its component name made before?
    UseControl,   // a control used: defined before, on every path, and not deleted?
    BindControl,  // a1: as UseControl, and a control of that name deleted before?
    ClickAction,  // a1: defines its click action's name; a click action, and a control, of that
                  // name made before?
    UseRead,      // a reference: defined before, on every path, and not deleted?
    UseReadArithmetic
};
// A binding's fact is its click action's definition too: one record where there were two.
bool defines(FactKind kind) {
    return kind == FactKind::Definition || kind == FactKind::ClickAction;
}
bool asksAboutReference(FactKind kind) {
    return kind == FactKind::UseRead || kind == FactKind::UseReadArithmetic;
}
bool asksAllQuestions(FactKind kind) {
    return kind == FactKind::UseDeleted || kind == FactKind::UseControl ||
           kind == FactKind::BindControl || asksAboutReference(kind);
}
// Whether a question matters only where a run goes: arithmetic on a string variable and a new
// control's name and type are judged everywhere.
bool decidesOnlyWhenReached(FactKind kind) {
    return kind != FactKind::Definition && kind != FactKind::UseReadArithmetic &&
           kind != FactKind::NewMade && kind != FactKind::NewComponent;
}
// Where no run goes, only what is judged everywhere counts, and whether a name is ever a variable
// of either kind.
bool neededWhereNoRunGoes(NameSpace space, FactKind kind) {
    if (kind == FactKind::Definition)
        return space == NameSpace::Int || space == NameSpace::Str;
    return !decidesOnlyWhenReached(kind);
}
// The space of the second question some kinds ask.
std::optional<NameSpace> secondSpace(FactKind kind) {
    if (kind == FactKind::BindControl)
        return NameSpace::DeletedControl;
    if (kind == FactKind::NewComponent)
        return NameSpace::ActionComponent;
    if (kind == FactKind::ClickAction)
        return NameSpace::ControlComponent;
    return std::nullopt;
}

// The answers a question gets.
enum Answer : uint8_t {
    kDefinedBefore = 1,  // some path defines the name before the command
    kMaybeUndefined = 2, // some path from the start reaches it without defining the name
    kMaybeDeleted = 4,   // some path deletes it and reaches the command without a new definition
    kSecondDefinedBefore = 8, // the same of the name in secondSpace(kind)
    kOnlyAString = 8,   // arithmetic: the name is never an integer variable but a string variable
    kWrittenBefore = 16 // some path defines the name as written, not taken from a variable
};

#pragma pack(push, 1)
struct Fact {
    uint32_t name;     // the name's number times 8, plus its NameSpace
    uint32_t position; // of the command; its node's number once the script is read
    FactKind kind;
    uint8_t field : 3;   // of the command
    uint8_t answers : 5; // Answer
};
#pragma pack(pop)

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

class ScriptChecker final : private StepVisitor {
  public:
    ScriptChecker(std::unique_ptr<ScriptText> script, const SourceExists& sourceExists)
        : walk_(std::move(script)), lines_(walk_.bytes()), names_(walk_.bytes()),
          sourceExists_(sourceExists) {}

    void run(const FindingSink& each) {
        checkBytes();
        indexLabelLines();
        walkTrustingStraightRuns();
        answerQuestions();
        decide();
        checkLabels();
        handOn(each);
    }

  private:
    // --- findings, kept small until the script is read ------------------------------------------

    // A finding's kind, the first byte of its record in notes_: a text with the command it is
    // about, or a label's finding, whose text is made from the label line when it is handed on.
    enum class NoteKind : uint8_t { Error, Warning, LabelNeverReached, LabelDefinedAgain };
#pragma pack(push, 1)
    struct Note {
        int32_t position;
        uint64_t record; // where its record starts in records_; records are added in order
    };
#pragma pack(pop)

    void addNumber(int32_t number) {
        for (int shift = 0; shift < 32; shift += 8)
            records_.push_back(static_cast<char>(static_cast<uint32_t>(number) >> shift));
    }
    int32_t numberAt(size_t at) const {
        uint32_t number = 0;
        for (int i = 0; i < 4; ++i)
            number |= uint32_t{static_cast<uint8_t>(records_[at + static_cast<size_t>(i)])}
                      << (8 * i);
        return static_cast<int32_t>(number);
    }
    void addNote(int32_t position, NoteKind kind, int32_t number) {
        notes_.push_back(Note{position, uint64_t{records_.size()}});
        records_.push_back(static_cast<char>(kind));
        addNumber(number);
    }
    void report(Severity severity, int32_t position, const std::string& text) {
        addNote(position, severity == Severity::Error ? NoteKind::Error : NoteKind::Warning,
                reportingFor_);
        addNumber(static_cast<int32_t>(text.size()));
        records_.insert(records_.end(), text.begin(), text.end());
    }
    void error(int32_t position, const std::string& text) {
        report(Severity::Error, position, text);
    }
    void warning(int32_t position, const std::string& text) {
        report(Severity::Warning, position, text);
    }

    // By place, and in the order they were made where the place is the same.
    void handOn(const FindingSink& each) {
        std::sort(notes_.begin(), notes_.end(), [](const Note& a, const Note& b) {
            // Copies: a packed note's members may not be bound to references.
            return std::pair(int32_t{a.position}, uint64_t{a.record}) <
                   std::pair(int32_t{b.position}, uint64_t{b.record});
        });
        for (const Note& note : notes_) {
            const auto [line, column] = lines_.lineAndColumn(note.position);
            each(findingOf(note, line, column));
        }
    }
    Finding findingOf(const Note& note, int32_t line, int32_t column) const {
        const size_t at = note.record;
        const auto kind = static_cast<NoteKind>(records_[at]);
        const int32_t number = numberAt(at + 1);
        Finding finding{line, column, Severity::Warning, {}, 0};
        switch (kind) {
        case NoteKind::Error:
        case NoteKind::Warning: {
            finding.severity = kind == NoteKind::Error ? Severity::Error : Severity::Warning;
            finding.command = number;
            const size_t length = static_cast<size_t>(numberAt(at + 5));
            const auto text = records_.begin() + static_cast<std::ptrdiff_t>(at + 9);
            finding.text.assign(text, text + static_cast<std::ptrdiff_t>(length));
            break;
        }
        case NoteKind::LabelNeverReached:
            finding.text = neverReached(note.position);
            break;
        case NoteKind::LabelDefinedAgain:
            finding.text = "label " + quoted(labelText(note.position)) +
                           " is defined again; jumps go to the first, on line " +
                           std::to_string(lines_.lineAndColumn(number).first);
            break;
        }
        return finding;
    }

    std::string where(int32_t position) const {
        const auto [line, column] = lines_.lineAndColumn(position);
        return std::to_string(line) + ":" + std::to_string(column);
    }
    const ScriptBytes& bytes() const {
        return walk_.bytes();
    }

    // Most questions in a script of thousands of lines are about a name the same straight run
    // defined a few lines before: they are answered as they are asked, and keep nothing. Where a
    // way into a run turns up that the walk did not expect, the walk is done again without that.
    void walkTrustingStraightRuns() {
        const size_t notesBefore = notes_.size(), recordsBefore = records_.size();
        trustRuns_ = true;
        walk_.walk(*this, true);
        if (walk_.straightRunsHeld())
            return;
        notes_.resize(notesBefore);
        records_.resize(recordsBefore);
        facts_.clear();
        repeats_.clear();
        std::fill(keptWhereNoRunGoes_.begin(), keptWhereNoRunGoes_.end(), 0);
        anyNameDefined_ = {};
        computedDefiners_ = {};
        writtenControlNames_ = {};
        freeTextLineBegin_ = 1;
        freeTextLineEnd_ = 0;
        trustRuns_ = false;
        walk_.forget();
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
        const int32_t size = bytes().size();
        for (int32_t p = 1; p <= size; ++p) {
            const char ch = bytes().at(p);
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

    // --- label lines ---------------------------------------------------------------------------

    // The carets of the label lines with a text, ordered by that text and then by place: the
    // first of equal texts is the one jumps find.
    int32_t labelTextEnd(int32_t caret) const {
        return bytes().labelTextEnd(caret);
    }
    int compareLabelText(int32_t caret, const Bytes& text) const {
        const int32_t end = labelTextEnd(caret);
        for (size_t i = 0;; ++i) {
            const int32_t p = caret + 1 + static_cast<int32_t>(i);
            const bool labelEnds = p >= end;
            if (labelEnds || i == text.size())
                return labelEnds == (i == text.size()) ? 0 : (labelEnds ? -1 : 1);
            const auto a = static_cast<unsigned char>(bytes().at(p));
            const auto b = static_cast<unsigned char>(text[i]);
            if (a != b)
                return a < b ? -1 : 1;
        }
    }
    bool labelTextLess(int32_t a, int32_t b) const {
        const int32_t endA = labelTextEnd(a), endB = labelTextEnd(b);
        for (int32_t i = 1;; ++i) {
            const bool aEnds = a + i >= endA, bEnds = b + i >= endB;
            if (aEnds || bEnds)
                return aEnds && !bEnds ? true : (aEnds && bEnds ? a < b : false);
            const auto x = static_cast<unsigned char>(bytes().at(a + i));
            const auto y = static_cast<unsigned char>(bytes().at(b + i));
            if (x != y)
                return x < y;
        }
    }
    bool sameLabelText(int32_t a, int32_t b) const {
        const int32_t length = labelTextEnd(a) - a;
        if (labelTextEnd(b) - b != length)
            return false;
        for (int32_t i = 1; i < length; ++i)
            if (bytes().at(a + i) != bytes().at(b + i))
                return false;
        return true;
    }
    template <class F> void forEachNamedLabelLine(F&& f) const {
        bytes().forEachLabelLine([&](int32_t caret, int32_t end, int32_t) {
            if (end > caret + 1)
                f(caret);
        });
    }
    void indexLabelLines() {
        size_t count = 0;
        forEachNamedLabelLine([&](int32_t) { ++count; });
        labelCarets_.reserve(count);
        forEachNamedLabelLine([&](int32_t caret) { labelCarets_.push_back(caret); });
        std::sort(labelCarets_.begin(), labelCarets_.end(),
                  [this](int32_t a, int32_t b) { return labelTextLess(a, b); });
    }
    // The caret of the first label line of that text, wherever it lies.
    std::optional<int32_t> firstLabelLine(const Bytes& text) const {
        const auto found = std::lower_bound(
            labelCarets_.begin(), labelCarets_.end(), text,
            [this](int32_t caret, const Bytes& t) { return compareLabelText(caret, t) < 0; });
        if (found == labelCarets_.end() || compareLabelText(*found, text) != 0)
            return std::nullopt;
        return *found;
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
        if (answeredInRun(code, kind) || keptWhereNoRunGoes(code, kind))
            return;
        if (kind == FactKind::Definition)
            noteInRun(code);
        if (kind == FactKind::Definition && concernsBindings(space))
            bindingsChange_ = true;
        facts_.push_back(
            Fact{code, static_cast<uint32_t>(position_), kind, static_cast<uint8_t>(field), 0});
        kept_ = true;
    }

    // Where no run goes, a definition only says that the name is ever a variable of its kind: one
    // is enough (as far as a small table remembers).
    bool keptWhereNoRunGoes(uint32_t code, FactKind kind) {
        if (!unreachable_ || kind != FactKind::Definition)
            return false;
        uint32_t& slot = keptWhereNoRunGoes_[slotOf(code)];
        if (slot == code + 1)
            return true;
        slot = code + 1;
        return false;
    }

    // --- bindings again in the same run ----------------------------------------------------------

    // The first binding of a control in a run.
    struct Bound {
        uint32_t code = 0;
        uint32_t generation = 0;
        int32_t first = 0;
    };
#pragma pack(push, 1)
    struct Repeat {
        int32_t position; // of the binding again
        int32_t first;    // of the first binding in its run
    };
#pragma pack(pop)

    // A binding of a control that the same run bound before, with no control made or deleted in
    // between, gets the answers of that first binding, but that its click action now exists: it
    // is kept as a pair of places instead of two questions. Pages of bindings read one after the
    // other would otherwise keep twice their size.
    bool repeatsBinding(const FieldRead& control) {
        if (control.reference || unreachable_)
            return false;
        const uint32_t code = nameOf(NameSpace::Control, control.value, placeOf(control));
        const Bound& slot = bound_[slotOf(code)];
        if (slot.code != code || slot.generation != bindingGeneration_)
            return false;
        repeats_.push_back(Repeat{position_, slot.first});
        kept_ = true;
        return true;
    }
    void rememberBinding(const FieldRead& control) {
        if (control.reference || unreachable_)
            return;
        const uint32_t code = nameOf(NameSpace::Control, control.value, placeOf(control));
        bound_[slotOf(code)] = Bound{code, bindingGeneration_, position_};
    }
    // Whether a definition changes what a binding of any control asks.
    static bool concernsBindings(NameSpace space) {
        return space == NameSpace::Control || space == NameSpace::DeletedControl ||
               space == NameSpace::ControlComponent;
    }

    // --- names the current straight run defined ------------------------------------------------

    // A question about a variable or a control that a definition as written before it in the same
    // run answers: defined on every path to it, as written, and deleted on none since. Such a
    // question finds nothing (a binding's and a new control's questions ask more than that). A
    // second definition there changes no answer either: every path through it came through the
    // first, with no deletion between.
    bool answeredInRun(uint32_t code, FactKind kind) const {
        const bool simple = kind == FactKind::UseRead || kind == FactKind::UseReadArithmetic ||
                            kind == FactKind::UseDeleted || kind == FactKind::UseControl ||
                            kind == FactKind::Definition;
        if (!simple)
            return false;
        const Known& slot = known_[slotOf(code)];
        return slot.code == code && slot.generation == generation_;
    }
    static size_t slotOf(uint32_t code) {
        return (code * 2654435761u >> 20) % kKnownSlots;
    }
    // What a command defines or deletes counts from the next command on: its own questions are
    // asked before it writes.
    void noteInRun(uint32_t code) {
        const auto space = static_cast<NameSpace>(code % kNameSpaces);
        if (space == NameSpace::Int || space == NameSpace::Str || space == NameSpace::Control)
            pending_.emplace_back(code, true);
        else if (space == NameSpace::DeletedInt || space == NameSpace::DeletedStr ||
                 space == NameSpace::DeletedControl)
            pending_.emplace_back(code - (static_cast<uint32_t>(NameSpace::DeletedInt) -
                                          static_cast<uint32_t>(NameSpace::Int)),
                                  false);
    }
    void startCommandInRun(const Step& step) {
        if (!trustRuns_ || step.run != walkRun_) {
            ++generation_;
            ++bindingGeneration_;
        }
        walkRun_ = step.run;
        pending_.clear();
        forgetAllInRun_ = bindingsChange_ = false;
    }
    void endCommandInRun() {
        for (const auto& [code, defined] : pending_) {
            Known& slot = known_[slotOf(code)];
            if (defined)
                slot = Known{code, generation_};
            else if (slot.code == code)
                slot.generation = 0;
        }
        if (forgetAllInRun_)
            ++generation_;
        if (bindingsChange_)
            ++bindingGeneration_;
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
                anyNameDefined_[static_cast<size_t>(space)] = true;
                bindingsChange_ = bindingsChange_ || concernsBindings(space);
                // A deletion of a name taken from a variable may delete any.
                forgetAllInRun_ = forgetAllInRun_ || space == NameSpace::DeletedInt ||
                                  space == NameSpace::DeletedStr ||
                                  space == NameSpace::DeletedControl;
                if (unreachable_)
                    return;
                computedDefiners_[static_cast<size_t>(space)].push_back(position_);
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
                break;
            case FieldRole::OldVariable:
                for (const NameSpace space : variableSpaces(f[0]))
                    add(deletedSpace(space), field, field.value, placeOf(field));
                break;
            case FieldRole::IntTarget:
                add(NameSpace::Int, field, field.value, placeOf(field));
                break;
            case FieldRole::StrTarget:
                add(NameSpace::Str, field, field.value, placeOf(field));
                break;
            case FieldRole::ControlName:
                if (f.size() >= 2 && (f[1].reference || isControlType(f[1].value))) {
                    add(NameSpace::Control, field, field.value, placeOf(field));
                    add(NameSpace::ControlComponent, field, ComponentNames::folded(field.value), 0);
                }
                break;
            case FieldRole::RemovedControl:
                add(NameSpace::DeletedControl, field, field.value, placeOf(field));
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
    static bool isControlType(const Bytes& value) {
        return controlKindOfType(static_cast<uint8_t>(std::stol(value))).has_value();
    }

    // --- commands, as the walk reads them ------------------------------------------------------

    bool onCommand(const Step& step) override {
        reportingFor_ = step.position;
        position_ = step.position;
        unreachable_ = step.unreachable;
        kept_ = false;
        startCommandInRun(step);
        addDefinitions(step);
        checkCommandFields(step);
        endCommandInRun();
        reportingFor_ = 0;
        return kept_;
    }

    // A command letter inside a word was meant as text.
    bool inFreeText(int32_t position) const {
        const bool afterWord = position > 1 && isWordByte(bytes().at(position - 1));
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
    // rest of such a line is text too.
    void checkFreeText(const Step& step) {
        const int32_t p = step.position;
        if (p >= freeTextLineBegin_ && p <= freeTextLineEnd_)
            return;
        freeTextLineBegin_ = p;
        while (freeTextLineBegin_ > 1 && bytes().at(freeTextLineBegin_ - 1) != kLineFeed)
            --freeTextLineBegin_;
        freeTextLineEnd_ = p;
        while (freeTextLineEnd_ <= bytes().size() && bytes().at(freeTextLineEnd_) != kLineFeed)
            ++freeTextLineEnd_;
        // A digit that names no command runs nothing, and is no fault.
        const bool fails =
            !step.wellFormed || step.cutShort || step.argStartFaulty || step.otherFault;
        const std::string text = "'" + step.command.substr(0, 1) + "' at " + where(p) +
                                 " runs as a command" + (fails ? " and fails" : "") +
                                 "; write free text after ~";
        report(fails ? Severity::Error : Severity::Warning, p, text);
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
    static size_t neededFields(const Step& step) {
        if (step.command == "p 4")
            return step.fields.empty() ||
                           (step.fields[0].value != "int" && step.fields[0].value != "str")
                       ? 0
                       : 3;
        return step.row->fields.size();
    }

    // Each field by what it may hold.
    void checkFields(const Step& step) {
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
                        ask(space, f[i], i, FactKind::UseDeleted);
                break;
            case FieldRole::Label:
                checkLabel(c, f[i], labelUse(step, i));
                break;
            case FieldRole::ControlName:
                if (f.size() >= 2) {
                    checkNewControl(step);
                    countWrittenControlName(f[0], f[1]);
                }
                break;
            case FieldRole::Control:
            case FieldRole::RemovedControl:
                ask(NameSpace::Control, f[i], i, FactKind::UseControl);
                break;
            case FieldRole::BoundControl:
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
        if (const auto caret = firstLabelLine(label.value)) {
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
        if (!writtenControlNames_.countIsOneTooMany(number))
            return;
        const std::string most = std::to_string(ScriptControls::kMostControls);
        warning(name.begin, "o 1: the script names more than " + most + " controls; with " + most +
                                " of them made and none deleted (o 2), making another faults");
    }
    void checkAsNew(const FieldRead& name, const FieldRead& type) {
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
    }

    // The first binding of a control names a click action after it: a control of that name, or
    // the action left by a deleted control of the same name, makes the window refuse it.
    void checkClickActionName(const FieldRead& control, size_t index) {
        if (control.reference)
            return;
        const Bytes action = ComponentNames::folded(ScriptControls::clickActionName(control.value));
        addFact(NameSpace::ActionComponent, action, 0, FactKind::ClickAction, index);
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
            const bool mayFaultInArithmetic = arithmetic && space == NameSpace::Int;
            addFact(space, name, field.begin + 1,
                    mayFaultInArithmetic ? FactKind::UseReadArithmetic : FactKind::UseRead, i);
        }
    }

    // --- answers, once the whole script is read ------------------------------------------------

    bool everDefined(NameSpace space, const std::array<bool, kNameSpaces>& defined) const {
        const auto s = static_cast<size_t>(space);
        return anyNameDefined_[s] || defined[s];
    }

    // One search per name and question, over the chains of the graph.
    void answerQuestions() {
        for (Fact& fact : facts_)
            fact.position =
                static_cast<uint32_t>(walk_.nodeAt(static_cast<int32_t>(fact.position)));
        for (size_t s = 0; s < kNameSpaces; ++s)
            for (const int32_t position : computedDefiners_[s]) {
                const auto node = static_cast<uint32_t>(walk_.nodeAt(position));
                if (walk_.reachable(node))
                    reachedComputedDefiners_[s].push_back(node);
            }
        for (auto& nodes : reachedComputedDefiners_)
            std::sort(nodes.begin(), nodes.end());
        // Questions where no run goes decide nothing; what they took is given back before the
        // searches take theirs.
        facts_.erase(std::remove_if(facts_.begin(), facts_.end(),
                                    [this](const Fact& fact) {
                                        return decidesOnlyWhenReached(fact.kind) &&
                                               !walk_.reachable(fact.position);
                                    }),
                     facts_.end());
        facts_.shrink_to_fit();
        // Within a name and space its definitions first, by node: the searches look them up
        // there, with no list of their own.
        std::sort(facts_.begin(), facts_.end(), [](const Fact& a, const Fact& b) {
            const auto order = [](const Fact& f) {
                // Copies: a packed fact's members may not be bound to references.
                return std::tuple(uint32_t{f.name}, !defines(f.kind), uint32_t{f.position});
            };
            return order(a) < order(b);
        });
        for (auto group = facts_.begin(); group != facts_.end();) {
            auto end = group;
            while (end != facts_.end() && end->name / kNameSpaces == group->name / kNameSpaces)
                ++end;
            answerName(group, end);
            group = end;
        }
    }

    using FactIterator = std::deque<Fact>::iterator;

    // The definitions of a name in one space that a run reaches, by node, with the definitions of
    // any name in that space.
    struct Definers {
        FactIterator begin, end; // definitions only, by node; unreached ones are skipped
        const std::vector<uint32_t>* computed;
        const ScriptWalk* walk;

        bool empty() const { return begin == end && computed->empty(); }
        template <class F> void operator()(F&& f) const {
            for (auto fact = begin; fact != end; ++fact)
                if (walk->reachable(fact->position))
                    f(fact->position);
            for (const uint32_t node : *computed)
                f(node);
        }
        // Whether one lies among the nodes [first, last]. An unreached definition in between does
        // not matter: no path from the start comes through it.
        bool among(uint32_t first, uint32_t last) const {
            const auto fact = std::lower_bound(
                begin, end, first, [](const Fact& f, uint32_t node) { return f.position < node; });
            if (fact != end && fact->position <= last)
                return true;
            const auto node = std::lower_bound(computed->begin(), computed->end(), first);
            return node != computed->end() && *node <= last;
        }
        ChainGraph::Blocked blocked() const {
            return [this](uint32_t first, uint32_t last) { return among(first, last); };
        }
    };

    // The facts of one name, in all its spaces, ordered by space.
    void answerName(FactIterator begin, FactIterator end) {
        std::array<Definers, kNameSpaces> definers;
        for (size_t s = 0; s < kNameSpaces; ++s)
            definers[s] = Definers{end, end, &reachedComputedDefiners_[s], &walk_};
        std::array<bool, kNameSpaces> defined{};
        bool questions = false;
        for (auto fact = begin; fact != end;) {
            const size_t space = fact->name % kNameSpaces;
            auto to = fact;
            while (to != end && to->name == fact->name && defines(to->kind)) {
                questions = questions || to->kind != FactKind::Definition;
                ++to;
            }
            definers[space].begin = fact;
            definers[space].end = to;
            defined[space] = to != fact;
            while (to != end && to->name == fact->name) {
                questions = true;
                ++to;
            }
            fact = to;
        }
        if (!questions)
            return;
        const bool onlyAString =
            !everDefined(NameSpace::Int, defined) && everDefined(NameSpace::Str, defined);
        for (auto from = begin; from != end;) {
            auto to = from;
            while (to != end && to->name == from->name)
                ++to;
            answerSpace(from, to, definers, onlyAString);
            from = to;
        }
    }

    // Calls f(fact) for the questions of [begin, end) that a run reaches and `ask` picks.
    template <class Picks, class F>
    void forEachQuestion(FactIterator begin, FactIterator end, const Picks& ask, F&& f) const {
        for (auto fact = begin; fact != end; ++fact)
            if (fact->kind != FactKind::Definition && walk_.reachable(fact->position) &&
                ask(fact->kind))
                f(*fact);
    }
    // Sets `answer` on the questions `ask` picks whose node `reached` says yes to.
    template <class Picks, class Reached>
    void setAnswers(FactIterator begin, FactIterator end, const Picks& ask, const Reached& reached,
                    uint8_t answer) {
        forEachQuestion(begin, end, ask, [&](Fact& fact) {
            if (reached(fact.position))
                fact.answers = static_cast<uint8_t>((fact.answers | answer) & 31);
        });
    }

    void answerSpace(FactIterator begin, FactIterator end,
                     const std::array<Definers, kNameSpaces>& definers, bool onlyAString) {
        bool asked = false, askedAll = false;
        std::array<bool, kNameSpaces> askedSecond{};
        for (auto fact = begin; fact != end; ++fact) {
            if (fact->kind == FactKind::UseReadArithmetic && onlyAString)
                fact->answers = kOnlyAString;
            if (fact->kind == FactKind::Definition || !walk_.reachable(fact->position))
                continue;
            asked = true;
            askedAll = askedAll || asksAllQuestions(fact->kind);
            if (const auto second = secondSpace(fact->kind))
                askedSecond[static_cast<size_t>(*second)] = true;
        }
        if (!asked)
            return;
        const auto space = static_cast<size_t>(begin->name % kNameSpaces);
        if (!chains_)
            chains_.emplace(walk_, true);
        ChainGraph& chains = *chains_;
        const auto reached = [&chains](size_t node) { return chains.reached(node); };
        const auto any = [](FactKind) { return true; };
        chains.searchFrom(definers[space]);
        setAnswers(begin, end, any, reached, kDefinedBefore);
        // A name taken from a variable may be any: one defined only so may be missing.
        if (!reachedComputedDefiners_[space].empty()) {
            const std::vector<uint32_t> none;
            chains.searchFrom(Definers{definers[space].begin, definers[space].end, &none, &walk_});
        }
        setAnswers(begin, end, any, reached, kWrittenBefore);
        for (size_t second = 0; second < kNameSpaces; ++second) {
            if (!askedSecond[second])
                continue;
            chains.searchFrom(definers[second]);
            setAnswers(
                begin, end,
                [second](FactKind kind) {
                    return secondSpace(kind) == static_cast<NameSpace>(second);
                },
                reached, kSecondDefinedBefore);
        }
        if (!askedAll)
            return;
        const auto all = [](FactKind kind) { return asksAllQuestions(kind); };
        std::vector<uint32_t> entries;
        if (walk_.entryNode() >= 0)
            entries.push_back(static_cast<uint32_t>(walk_.entryNode()));
        chains.searchAvoiding(
            entries, [](auto&&) {}, definers[space].blocked());
        setAnswers(
            begin, end, all, [&chains](size_t node) { return chains.reachedAvoiding(node); },
            kMaybeUndefined);
        // Deletions are followed along jumps only: which bindings a click may still have is not
        // followed, and every click leading everywhere would have every deletion reach every use.
        const auto deleted = static_cast<size_t>(deletedSpace(static_cast<NameSpace>(space)));
        if (definers[deleted].empty())
            return;
        if (!jumpChains_)
            jumpChains_.emplace(walk_, false);
        ChainGraph& jumps = *jumpChains_;
        jumps.searchAvoiding({}, definers[deleted], definers[space].blocked());
        setAnswers(
            begin, end, all, [&jumps](size_t node) { return jumps.reachedAvoiding(node); },
            kMaybeDeleted);
    }

    // --- findings from the answers, command by command ------------------------------------------

    // A command is read again only when a finding about it is made.
    class StepOnDemand {
      public:
        StepOnDemand(ScriptWalk& walk, size_t node) : walk_(walk), node_(node) {}
        const Step& operator*() {
            if (!step_)
                step_ = walk_.readStepAt(walk_.positionOf(node_));
            return *step_;
        }

      private:
        ScriptWalk& walk_;
        size_t node_;
        std::optional<Step> step_;
    };

    void decide() {
        // Definitions have given their answers; only questions make findings.
        facts_.erase(std::remove_if(facts_.begin(), facts_.end(),
                                    [](const Fact& f) { return f.kind == FactKind::Definition; }),
                     facts_.end());
        std::sort(facts_.begin(), facts_.end(), [](const Fact& a, const Fact& b) {
            const auto order = [](const Fact& f) {
                return std::tuple(uint32_t{f.position}, asksAboutReference(f.kind),
                                  uint8_t{f.field}, FactKind{f.kind});
            };
            return order(a) < order(b);
        });
        std::optional<StepOnDemand> step;
        uint32_t stepNode = 0;
        for (size_t i = 0; i < facts_.size(); ++i) {
            const Fact& fact = facts_[i];
            if (!step || fact.position != stepNode) {
                stepNode = fact.position;
                step.emplace(walk_, size_t{fact.position});
            }
            reportingFor_ = walk_.positionOf(fact.position);
            const bool reachable = walk_.reachable(fact.position);
            if (fact.kind == FactKind::NewMade)
                decideNewControl(*step, reachable, fact, facts_[i + 1]);
            else if (fact.kind == FactKind::ClickAction && reachable)
                decideClickAction(*step, fact, facts_[i - 1]);
            else if (asksAllQuestions(fact.kind))
                decideUse(*step, reachable, fact);
        }
        for (const Repeat& repeat : repeats_)
            decideRepeat(repeat);
        reportingFor_ = 0;
    }

    // Facts are ordered by node by now: the first binding's two are found by a search. Where no run
    // goes, its questions were dropped, and the binding again is not reached either.
    void decideRepeat(const Repeat& repeat) {
        const int32_t node = walk_.nodeAt(repeat.position);
        if (node < 0 || !walk_.reachable(static_cast<size_t>(node)))
            return;
        const auto first = static_cast<uint32_t>(walk_.nodeAt(repeat.first));
        auto bind = std::lower_bound(facts_.begin(), facts_.end(), first,
                                     [](const Fact& f, uint32_t n) { return f.position < n; });
        while (bind != facts_.end() && bind->position == first &&
               bind->kind != FactKind::BindControl)
            ++bind;
        if (bind == facts_.end() || bind->position != first || std::next(bind) == facts_.end())
            return;
        Fact action = *std::next(bind);
        action.answers = static_cast<uint8_t>(action.answers | kDefinedBefore);
        StepOnDemand step(walk_, static_cast<size_t>(node));
        reportingFor_ = repeat.position;
        decideUse(step, true, *bind);
        decideClickAction(step, action, *bind);
    }

    void decideUse(StepOnDemand& step, bool reachable, const Fact& fact) {
        const auto space = static_cast<NameSpace>(fact.name % kNameSpaces);
        const auto field = [&]() -> const FieldRead& { return (*step).fields[fact.field]; };
        const auto name = [&] {
            return asksAboutReference(fact.kind) ? field().written.substr(1) : field().value;
        };
        if (fact.kind == FactKind::UseReadArithmetic && (fact.answers & kOnlyAString)) {
            error(field().begin, quoted(name()) + " is only ever a string variable; " +
                                     (*step).command + " needs an integer");
            return;
        }
        if (!reachable)
            return;
        const std::string what = asksAboutReference(fact.kind)       ? "is read here"
                                 : fact.kind == FactKind::UseDeleted ? "is deleted here"
                                                                     : "is used here";
        const std::string made = space == NameSpace::Control ? "creates" : "declares";
        const auto subject = [&] { return describe(space, name()) + " " + what; };
        if (!(fact.answers & kDefinedBefore))
            error(field().begin, subject() + ", but no path " + made + " it before");
        else if (!(fact.answers & kWrittenBefore))
            warning(field().begin, subject() + ", but only a name taken from a variable may " +
                                       made.substr(0, made.size() - 1) + " it before");
        else if (fact.answers & kMaybeUndefined)
            warning(field().begin,
                    subject() + ", but a path may reach it that " + made + " it nowhere before");
        else if (fact.answers & kMaybeDeleted)
            warning(field().begin, subject() + ", but a path may have deleted it before");
    }

    // The component name's fact answers whether a control, and then whether a click action, of
    // that name was made before.
    void decideNewControl(StepOnDemand& step, bool reachable, const Fact& made,
                          const Fact& component) {
        const auto name = [&]() -> const FieldRead& { return (*step).fields[0]; };
        const auto checkAsNewControl = [&] { checkAsNew((*step).fields[0], (*step).fields[1]); };
        if (!reachable) {
            checkAsNewControl();
            return;
        }
        if (component.answers & kSecondDefinedBefore)
            warning(name().begin, "o 1: a 1 may have named a click action " + quoted(name().value) +
                                      " before (case does not count); the window then refuses "
                                      "a control of that name");
        if (made.answers & kDefinedBefore)
            return;
        checkAsNewControl();
        if (component.answers & kDefinedBefore)
            warning(name().begin, "o 1: a control named like " + quoted(name().value) +
                                      " may exist already (case does not count); the window "
                                      "then refuses this one");
    }

    // The action's fact answers whether a click action, and then whether a control, of its name
    // was made before; the control's, whether a control of that name was deleted before.
    void decideClickAction(StepOnDemand& step, const Fact& action, const Fact& control) {
        const bool like = action.answers & kSecondDefinedBefore;
        const bool leftBehind =
            (action.answers & kDefinedBefore) && (control.answers & kSecondDefinedBefore);
        if (!like && !leftBehind)
            return;
        const FieldRead& bound = (*step).fields[action.field];
        const std::string actionName = quoted(ScriptControls::clickActionName(bound.value));
        if (like)
            warning(bound.begin, "a 1: a control may be named like the click action " + actionName +
                                     " (case does not count); the window then refuses it");
        else
            warning(bound.begin, "a 1: the click action " + actionName +
                                     " of a deleted control of this name may still exist; "
                                     "the window then refuses a new one");
    }

    // --- labels ----------------------------------------------------------------------------------

    void checkLabels() {
        const std::vector<int32_t> jumped = walk_.reachedTargets(false);
        std::set<int32_t> jumpedTo(jumped.begin(), jumped.end());
        // A click leads anywhere only from a wait.
        if (walk_.reachesWait())
            for (const int32_t target : walk_.reachedTargets(true))
                jumpedTo.insert(target);
        int32_t firstOfGroup = 0;
        for (size_t i = 0; i < labelCarets_.size(); ++i) {
            const int32_t caret = labelCarets_[i];
            if (i > 0 && sameLabelText(labelCarets_[i - 1], caret)) {
                addNote(caret, NoteKind::LabelDefinedAgain, firstOfGroup);
                continue;
            }
            firstOfGroup = caret;
            const int32_t node = walk_.nodeAt(caret);
            const bool reachedByReading = node >= 0 && walk_.reachable(static_cast<size_t>(node));
            if (reachedByReading || jumpedTo.count(labelTextEnd(caret) + 2))
                continue;
            addNote(caret, NoteKind::LabelNeverReached, 0);
        }
    }
    std::string neverReached(int32_t caret) const {
        std::string text = "label " + quoted(labelText(caret)) + " is never reached";
        if (caret > Cursor::kLabelSearchLimit)
            text += " (labels are found only in the first " +
                    std::to_string(Cursor::kLabelSearchLimit) + " bytes)";
        return text;
    }
    Bytes labelText(int32_t caret) const {
        return bytes().labelText(caret);
    }

    ScriptWalk walk_;
    LineMap lines_;
    NameTable names_;
    const SourceExists& sourceExists_;
    std::unordered_map<Bytes, bool> sources_;
    std::deque<Note> notes_;
    std::deque<char> records_;
    int32_t reportingFor_ = 0; // the command whose findings are being made
    int32_t position_ = 0;     // of the command being read
    bool kept_ = false;        // whether facts about it were kept
    bool unreachable_ = false; // whether no run reaches it
    // The names the current run defined, as far as a small table holds them: a slot of another
    // generation or another name answers nothing, and the question is kept.
    struct Known {
        uint32_t code = 0;
        uint32_t generation = 0;
    };
    static constexpr size_t kKnownSlots = 4096;
    std::vector<Known> known_ = std::vector<Known>(kKnownSlots);
    std::vector<uint32_t> keptWhereNoRunGoes_ = std::vector<uint32_t>(kKnownSlots);
    uint32_t generation_ = 1;
    uint32_t walkRun_ = 0;
    bool trustRuns_ = false;
    bool forgetAllInRun_ = false;
    std::vector<std::pair<uint32_t, bool>> pending_; // name, and defined (or deleted)
    // The first binding of each control in the current run, as far as a small table holds them.
    std::vector<Bound> bound_ = std::vector<Bound>(kKnownSlots);
    uint32_t bindingGeneration_ = 1;
    bool bindingsChange_ = false;
    std::deque<Repeat> repeats_;
    int32_t freeTextLineBegin_ = 1, freeTextLineEnd_ = 0; // the line of the last free text
    std::vector<int32_t> labelCarets_;
    std::deque<Fact> facts_;
    std::array<bool, kNameSpaces> anyNameDefined_{};
    std::array<std::vector<int32_t>, kNameSpaces> computedDefiners_;
    std::array<std::vector<uint32_t>, kNameSpaces> reachedComputedDefiners_;
    std::optional<ChainGraph> chains_, jumpChains_;
    WrittenControlNames writtenControlNames_;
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
