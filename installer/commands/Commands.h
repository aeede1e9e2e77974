#pragma once
// Every command of the script language but s and t (which only set the interpreter's flags), one
// function each. A command reads its own argument list and touches only the parts it is given;
// what it finds wrong goes to Faults, and a list cut short by the end of the script does nothing.
// A platform error that a command does not catch leaves it and the current run: the window shows
// its default error report, and the next tick goes on after the command.

#include "Basics.h"
#include "args/ArgumentReader.h"
#include "files/ScriptFiles.h"
#include "script/Cursor.h"
#include "vars/Variables.h"
#include "window/Platform.h"
#include "window/ScriptControls.h"
#include "window/ScriptPicture.h"

#include <cstdint>
#include <optional>

namespace installer {

// The window and its picture (WindowCommands.cpp).

// p 1 "width,height"
void SetWindowSize(ArgumentReader& args, Platform& window);
// p 2 "left,top"
void MoveWindow(ArgumentReader& args, Platform& window);
// p 3 "file,x,y"
void ShowPicture(ArgumentReader& args, ScriptPicture& picture);

// Variables and arithmetic (DataCommands.cpp).

// p 4 "int|str,name,value"
void DeclareVar(ArgumentReader& args, Variables& variables, Faults& faults);
// p 5 "int|str,name"
void DeleteVar(ArgumentReader& args, Variables& variables, Faults& faults);
// a 2 "target,first part,second part"; a text longer than kLongestString is a fault.
inline constexpr size_t kLongestString = size_t{16} << 20;
void JoinStrings(ArgumentReader& args, Variables& variables, Faults& faults);

enum class Operation { Add, Multiply, Subtract };
// a 3|4|5 "target,x,y": x + y, x * y, x - y
void Arithmetic(Operation operation, ArgumentReader& args, Variables& variables);

// Jumps (FlowCommands.cpp).

// j "label"
void Jump(ArgumentReader& args, Cursor& cursor, Faults& faults);
// i "first,second,label if equal,label if different"
void CompareAndJump(ArgumentReader& args, Cursor& cursor, Faults& faults);

// Controls (ControlCommands.cpp).

// The control a new o 1 makes of its type code (modulo 256): 1 a push button, 2 an edit box;
// any other code makes none.
std::optional<ControlKind> controlKindOfType(uint8_t type);

// o 1 "name,type,left,top,width,height,visible,text"
void CreateOrUpdateControl(ArgumentReader& args, ScriptControls& controls, Faults& faults);
// o 2 "name"
void DeleteControl(ArgumentReader& args, ScriptControls& controls, Faults& faults);
// a 1 "control,label"
void BindLabel(ArgumentReader& args, ScriptControls& controls, Faults& faults);
// a 6 "control,variable"
void ReadControlText(ArgumentReader& args, const ScriptControls& controls, const Platform& window,
                     Variables& variables, Faults& faults);

// Files (FileCommands.cpp).

// p 6 "source,destination"
// The copy counts its bytes as work through `progress`; a copy stopped by a closed window is no fault.
void CopyFile(ArgumentReader& args, ScriptFiles& files, CopyProgress& progress, Faults& faults);

} // namespace installer
