// The table of commands. Each entry's function forwards to the command's own function in
// Commands.h with only the parts that command may touch.

#include "commands/CommandTable.h"

#include "commands/Commands.h"

#include <algorithm>
#include <array>

namespace installer {

namespace {

using K = FieldKind;
using R = FieldRole;

constexpr FieldLayout kWindowSize[] = {{K::Int, R::Number}, {K::Int, R::Number}};
constexpr FieldLayout kPicture[] = {{K::Str, R::Picture}, {K::Int, R::Number}, {K::Int, R::Number}};
constexpr FieldLayout kDeclare[] = {
    {K::Str, R::VariableKind}, {K::Str, R::NewVariable}, {K::KindedValue, R::Text}};
constexpr FieldLayout kDelete[] = {{K::Str, R::VariableKind}, {K::Str, R::OldVariable}};
constexpr FieldLayout kCopy[] = {{K::Str, R::SourceFile}, {K::Str, R::TargetFile}};
constexpr FieldLayout kBind[] = {{K::Str, R::BoundControl}, {K::Str, R::Label}};
constexpr FieldLayout kJoin[] = {{K::Str, R::StrTarget}, {K::Str, R::Text}, {K::Str, R::Text}};
constexpr FieldLayout kReadText[] = {{K::Str, R::Control}, {K::Str, R::StrTarget}};
constexpr FieldLayout kControl[] = {{K::Str, R::ControlName},  {K::Int, R::ControlType},
                                    {K::Int, R::Coordinate},   {K::Int, R::Coordinate},
                                    {K::Int, R::Coordinate},   {K::Int, R::Coordinate},
                                    {K::Byte, R::VisibleFlag}, {K::Str, R::Text}};
constexpr FieldLayout kDeleteControl[] = {{K::Str, R::RemovedControl}};
constexpr FieldLayout kJump[] = {{K::Str, R::Label}};
constexpr FieldLayout kCompare[] = {
    {K::Str, R::Text}, {K::Str, R::Text}, {K::Str, R::Label}, {K::Str, R::Label}};
// a3-a5 read their target as a text: it names the integer variable they assign.
constexpr FieldLayout kArithmeticFields[] = {
    {K::Str, R::IntTarget}, {K::Int, R::Number}, {K::Int, R::Number}};

// A big picture is work like the bytes of a script: a loop of loads still breathes.
void showPicture(CommandParts& p) {
    const int64_t loadedBefore = p.picture.bytesLoaded();
    ShowPicture(p.args, p.picture);
    p.cursor.noteWork(p.picture.bytesLoaded() - loadedBefore);
}

template <Operation operation> void arithmetic(CommandParts& p) {
    Arithmetic(operation, p.args, p.variables);
}

const std::array kCommands = {
    CommandRow{'p', '1', "p 1", kWindowSize,
               [](CommandParts& p) { SetWindowSize(p.args, p.window); }},
    CommandRow{'p', '2', "p 2", kWindowSize, [](CommandParts& p) { MoveWindow(p.args, p.window); }},
    CommandRow{'p', '3', "p 3", kPicture, showPicture},
    CommandRow{'p', '4', "p 4", kDeclare,
               [](CommandParts& p) { DeclareVar(p.args, p.variables, p.faults); }},
    CommandRow{'p', '5', "p 5", kDelete,
               [](CommandParts& p) { DeleteVar(p.args, p.variables, p.faults); }},
    CommandRow{'p', '6', "p 6", kCopy,
               [](CommandParts& p) { CopyFile(p.args, p.files, p.progress, p.faults); }},
    CommandRow{'a', '1', "a 1", kBind,
               [](CommandParts& p) { BindLabel(p.args, p.controls, p.faults); }},
    CommandRow{'a', '2', "a 2", kJoin,
               [](CommandParts& p) { JoinStrings(p.args, p.variables, p.faults); }},
    CommandRow{'a', '3', "a 3", kArithmeticFields, arithmetic<Operation::Add>},
    CommandRow{'a', '4', "a 4", kArithmeticFields, arithmetic<Operation::Multiply>},
    CommandRow{'a', '5', "a 5", kArithmeticFields, arithmetic<Operation::Subtract>},
    CommandRow{'a', '6', "a 6", kReadText,
               [](CommandParts& p) {
                   ReadControlText(p.args, p.controls, p.window, p.variables, p.faults);
               }},
    CommandRow{'o', '1', "o 1", kControl,
               [](CommandParts& p) { CreateOrUpdateControl(p.args, p.controls, p.faults); }},
    CommandRow{'o', '2', "o 2", kDeleteControl,
               [](CommandParts& p) { DeleteControl(p.args, p.controls, p.faults); }},
    CommandRow{'i', 0, "i", kCompare,
               [](CommandParts& p) { CompareAndJump(p.args, p.cursor, p.faults); }},
    CommandRow{'j', 0, "j", kJump, [](CommandParts& p) { Jump(p.args, p.cursor, p.faults); }},
    CommandRow{'s', 0, "s", {}, [](CommandParts& p) { p.waiting = true; }},
    CommandRow{'t', 0, "t", {}, [](CommandParts& p) {
                    p.quit = true;
                    p.window.close();
                }},
};

} // namespace

bool isCommandLetter(char letter) {
    return std::any_of(kCommands.begin(), kCommands.end(),
                       [letter](const CommandRow& c) { return c.letter == letter; });
}

bool takesDigit(char letter) {
    return std::any_of(kCommands.begin(), kCommands.end(), [letter](const CommandRow& c) {
        return c.letter == letter && c.digit != 0;
    });
}

const CommandRow* findCommand(char letter, char digit) {
    const auto found = std::find_if(kCommands.begin(), kCommands.end(), [&](const CommandRow& c) {
        return c.letter == letter && c.digit == digit;
    });
    return found == kCommands.end() ? nullptr : &*found;
}

const CommandRow* findCommand(std::string_view form) {
    const auto found = std::find_if(kCommands.begin(), kCommands.end(),
                                    [form](const CommandRow& c) { return c.form == form; });
    return found == kCommands.end() ? nullptr : &*found;
}

std::span<const CommandRow> allCommands() {
    return kCommands;
}

} // namespace installer
