#pragma once
// What the checker keeps about names while it reads a script, and the answers the whole script
// gives each question once it is read (see Answers.h).
//
// Rules this file keeps, which the code that sorts and decides facts relies on:
// - A fact names one name in one NameSpace: its code is the name's number times kNameSpaces plus
//   the space, so all spaces of one name sort next to each other, in the order of NameSpace.
// - Some questions come in pairs that must sort next to each other, at the same command and field:
//   o1's NewMade is followed by its NewComponent, and a1's BindControl by its ClickAction. Both of
//   a pair are kept, or dropped, together; the decisions assert it.
// - A fact is ten bytes: a command's field index fits kFieldBits (the longest argument list of
//   the command table says so) and every answer has a bit of its own in kAnswerBits.

#include "Basics.h"
#include "args/ArgumentReader.h"
#include "commands/CommandTable.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace installer {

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

inline NameSpace spaceOf(uint32_t code) {
    return static_cast<NameSpace>(code % kNameSpaces);
}

inline NameSpace deletedSpace(NameSpace space) {
    switch (space) {
    case NameSpace::Int:
        return NameSpace::DeletedInt;
    case NameSpace::Str:
        return NameSpace::DeletedStr;
    default:
        return NameSpace::DeletedControl;
    }
}

// The stores a kind word names; one taken from a variable may name either.
inline std::vector<NameSpace> variableSpaces(const FieldRead& kind) {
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
    NewMade,      // o1: the control made before? (paired with the NewComponent after it)
    NewComponent, // o1: a control, and a click action, of its component name made before?
    UseControl,   // a control used: defined before, on every path, and not deleted?
    BindControl,  // a1: as UseControl, and a control of that name deleted before? (paired with
                  // the ClickAction after it)
    ClickAction,  // a1: defines its click action's name; a click action, and a control, of that
                  // name made before?
    UseRead,      // a reference: defined before, on every path, and not deleted?
    UseReadArithmetic
};
constexpr unsigned kKindBits = 4;
static_assert(static_cast<unsigned>(FactKind::UseReadArithmetic) < (1u << kKindBits));

// A binding's fact is its click action's definition too: one record where there were two.
inline bool defines(FactKind kind) {
    return kind == FactKind::Definition || kind == FactKind::ClickAction;
}
inline bool asksAboutReference(FactKind kind) {
    return kind == FactKind::UseRead || kind == FactKind::UseReadArithmetic;
}
inline bool asksAllQuestions(FactKind kind) {
    return kind == FactKind::UseDeleted || kind == FactKind::UseControl ||
           kind == FactKind::BindControl || asksAboutReference(kind);
}
// Whether a question matters only where a run goes: arithmetic on a string variable and a new
// control's name and type are judged everywhere.
inline bool decidesOnlyWhenReached(FactKind kind) {
    return kind != FactKind::Definition && kind != FactKind::UseReadArithmetic &&
           kind != FactKind::NewMade && kind != FactKind::NewComponent;
}
// Where no run goes, only what is judged everywhere counts, and whether a name is ever a variable
// of either kind.
inline bool neededWhereNoRunGoes(NameSpace space, FactKind kind) {
    if (kind == FactKind::Definition)
        return space == NameSpace::Int || space == NameSpace::Str;
    return !decidesOnlyWhenReached(kind);
}
// The space of the second question some kinds ask.
inline std::optional<NameSpace> secondSpace(FactKind kind) {
    if (kind == FactKind::BindControl)
        return NameSpace::DeletedControl;
    if (kind == FactKind::NewComponent)
        return NameSpace::ActionComponent;
    if (kind == FactKind::ClickAction)
        return NameSpace::ControlComponent;
    return std::nullopt;
}

// The answers a question gets, each a bit of its own.
enum Answer : uint8_t {
    kDefinedBefore = 1,  // some path defines the name before the command
    kMaybeUndefined = 2, // some path from the start reaches it without defining the name
    kMaybeDeleted = 4,   // some path deletes it and reaches the command without a new definition
    kSecondDefinedBefore = 8, // the same of the name in secondSpace(kind)
    kWrittenBefore = 16,      // some path defines the name as written, not taken from a variable
    kOnlyAString = 32 // arithmetic: the name is never an integer variable but a string variable
};
constexpr unsigned kAnswerBits = 6;
constexpr uint8_t kAllAnswers = (1u << kAnswerBits) - 1;

constexpr unsigned kFieldBits = 3;
static_assert(kMostFields <= (1u << kFieldBits), "a field index of every command fits a fact");

#pragma pack(push, 1)
struct Fact {
    uint32_t name;     // the name's number times kNameSpaces, plus its NameSpace
    uint32_t position; // of the command; its node's number once the script is read
    uint16_t kindBits : kKindBits;
    uint16_t field : kFieldBits;    // of the command
    uint16_t answers : kAnswerBits; // Answer

    Fact(uint32_t name, uint32_t position, FactKind kind, size_t field)
        : name(name), position(position), kindBits(static_cast<uint16_t>(kind)),
          field(static_cast<uint16_t>(field)), answers(0) {}
    FactKind kind() const { return static_cast<FactKind>(kindBits); }
    void answer(uint8_t more) { answers = static_cast<uint16_t>((answers | more) & kAllAnswers); }
};
#pragma pack(pop)
static_assert(sizeof(Fact) == 10, "a fact is kept for most commands: it stays small");

// Whether `second` is the other half of the pair `first` begins (see the top of this file).
inline bool pairedWith(const Fact& first, const Fact& second) {
    const bool pairs =
        (first.kind() == FactKind::NewMade && second.kind() == FactKind::NewComponent) ||
        (first.kind() == FactKind::BindControl && second.kind() == FactKind::ClickAction);
    return pairs && first.position == second.position && first.field == second.field;
}

} // namespace installer
