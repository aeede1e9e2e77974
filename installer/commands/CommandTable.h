#pragma once
// The one list of the script's commands: for each its letter and digit, the fields of its argument
// list (how the reader takes each one and what it may hold) and the function that carries it out.
// The interpreter dispatches through it, the trace names its letters through it, and the checker
// reads and judges argument lists through it; a command added here is known to all three. Where
// reading goes after a command is its row's Flow: the interpreter, the checker's walk and the
// checker read it there, and none of them compares a command's letters to learn it.

#include "Basics.h"
#include "args/ArgumentReader.h"
#include "files/ScriptFiles.h"
#include "script/Cursor.h"
#include "vars/Variables.h"
#include "window/Platform.h"
#include "window/ScriptControls.h"
#include "window/ScriptPicture.h"

#include <cstdint>
#include <span>

namespace installer {

// How the argument reader takes a field.
enum class FieldKind {
    Int,        // ReadIntField: every byte a digit
    Str,        // ReadStrField
    Byte,       // ReadByteField: one digit, then a comma
    KindedValue // p4's value: an integer or a text by the kind word before it; any other kind
                // word leaves it unread
};

// What a field means to the command, for whoever judges a script without running it.
enum class FieldRole {
    Number,         // any integer
    WindowSize,     // p1: the window's width and height; the window shows once it has them
    Coordinate,     // o1's geometry: counts modulo 256
    Text,           // any text
    VariableKind,   // "int" or "str"; anything else is a fault
    NewVariable,    // p4: declares a variable of the kind before it
    OldVariable,    // p5: deletes a variable of the kind before it, which must exist
    IntTarget,      // a3-a5: assigns (or declares) an integer variable
    StrTarget,      // a2, a6: assigns (or declares) a string variable
    ControlName,    // o1: the control to change, or to make with this name
    ControlType,    // o1: 1 or 2 for a new control
    VisibleFlag,    // o1: one digit
    Control,        // a6: a control that must exist
    BoundControl,   // a1: a control that must exist; its first binding names a click action
    RemovedControl, // o2: a control that must exist, and is gone after
    Label,          // j, i, a1: a label that must exist
    Picture,        // p3: a file to show
    SourceFile,     // p6: a file to read
    TargetFile      // p6: a file to write
};

// Where the run goes after a command has run (unless it faulted).
enum class Flow : uint8_t {
    GoesOn,   // reading goes on after its argument list
    Jumps,    // j: reading goes on after the label line its label finds
    Branches, // i: after the label line of the first or of the second label
    Waits,    // s: nothing runs until a click leads to a label
    Binds,    // a1: reading goes on; a click on the control leads to its label later
    Closes    // t: the run ends and the window closes
};

// Whether reading goes on after the label a command names, not after the command.
constexpr bool jumps(Flow flow) {
    return flow == Flow::Jumps || flow == Flow::Branches;
}

struct FieldLayout {
    FieldKind kind;
    FieldRole role;
};

// The parts a command may touch; each command's function takes those it needs from here.
struct CommandParts {
    ArgumentReader& args;
    Cursor& cursor;
    Variables& variables;
    ScriptControls& controls;
    ScriptPicture& picture;
    Platform& window;
    ScriptFiles& files;
    CopyProgress& progress;
    Faults& faults;
};

// The longest argument list of any command (o1's). Whoever numbers fields in fewer bits says so
// against this.
constexpr size_t kMostFields = 8;

using CommandHandler = void (*)(CommandParts& parts);

struct CommandRow {
    char letter;
    char digit;                          // 0: the letter alone is the command
    Flow flow;                           // where the run goes after it
    std::span<const FieldLayout> fields; // empty: no argument list
    CommandHandler run;                  // null: the flow is all it does (s, t)
};

// Whether the run loop takes `letter` as a command (one of the table's letters).
bool isCommandLetter(char letter);
// Whether `letter` is followed by a blank and a digit that choose the command.
bool takesDigit(char letter);
// The command of a letter and its digit (0 for a letter without one); null for none.
const CommandRow* findCommand(char letter, char digit);

// What the run loop makes of a byte it read at the top level, with what it read after it.
struct CommandHead {
    bool isCommand = false;          // the byte is a command letter
    bool blankFollows = true;        // a letter that takes a digit: a blank came between them
    bool cutShort = false;           // the script ended before the letter's digit
    bool digitRead = false;          // the letter takes a digit, and one was read (any byte)
    char digit = 0;                  // that digit; 0: the letter alone is the command
    const CommandRow* row = nullptr; // the command named; null for none (a digit of no command)
};
// Reads on from `first`, the byte just read at the top level, as the run loop does: the rest of a
// label line (^) or comment line (~), the byte a carriage return takes without a look, or the
// blank and the digit after a letter that takes one. The interpreter and the checker's walk read
// every command's head here. Inline for the bytes that are no letter, the most of a script: only a
// command letter calls on (readCommandLetter).
CommandHead readCommandLetter(Cursor& cursor, char letter);
inline CommandHead ReadCommandHead(Cursor& cursor, char first) {
    switch (first) {
    case '^': // a label line
    case '~': // a comment line
        cursor.SkipLine();
        return {};
    case '\r': {
        char swallowed = 0;
        cursor.ReadChar(swallowed);
        return {};
    }
    default:
        return readCommandLetter(cursor, first);
    }
}

} // namespace installer
