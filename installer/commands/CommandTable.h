#pragma once
// The one list of the script's commands: for each its letter and digit, the fields of its argument
// list (how the reader takes each one and what it may hold) and the function that carries it out.
// The interpreter dispatches through it, the trace names its letters through it, and the checker
// reads and judges argument lists through it; a command added here is known to all three.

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
#include <string_view>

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
    bool& waiting; // s sets it: nothing runs until a click
    bool& quit;    // t sets it: the script ended the run itself
};

using CommandHandler = void (*)(CommandParts& parts);

struct CommandRow {
    char letter;
    char digit;                          // 0: the letter alone is the command
    std::string_view form;               // as written in traces and messages: "p 6", "j"
    std::span<const FieldLayout> fields; // empty: no argument list
    CommandHandler run;
};

// Whether the run loop takes `letter` as a command (one of the table's letters).
bool isCommandLetter(char letter);
// Whether `letter` is followed by a blank and a digit that choose the command.
bool takesDigit(char letter);
// The command of a letter and its digit (0 for a letter without one); null for none.
const CommandRow* findCommand(char letter, char digit);
// The command as written ("p 6"); null for none.
const CommandRow* findCommand(std::string_view form);
// Every command, in the table's order.
std::span<const CommandRow> allCommands();

} // namespace installer
