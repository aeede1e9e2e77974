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

// Fields stand in the order the command's function reads them, so an index here is also the number
// given to fieldBegin: BindLabel reports a missing control at field 0, DeleteVar a missing
// variable at field 1.
constexpr FieldLayout kWindowSize[] = {{K::Int, R::WindowSize}, {K::Int, R::WindowSize}};
constexpr FieldLayout kWindowPlace[] = {{K::Int, R::Number}, {K::Int, R::Number}};
constexpr FieldLayout kPicture[] = {{K::Str, R::Picture}, {K::Int, R::Number}, {K::Int, R::Number}};
// How the third field is read hangs on the first: after "int" the value 5 is read as an integer,
// after "str" as a text.
constexpr FieldLayout kDeclare[] = {
    {K::Str, R::VariableKind}, {K::Str, R::NewVariable}, {K::KindedValue, R::Text}};
constexpr FieldLayout kDelete[] = {{K::Str, R::VariableKind}, {K::Str, R::OldVariable}};
constexpr FieldLayout kCopy[] = {{K::Str, R::SourceFile}, {K::Str, R::TargetFile}};
constexpr FieldLayout kBind[] = {{K::Str, R::BoundControl}, {K::Str, R::Label}};
constexpr FieldLayout kJoin[] = {{K::Str, R::StrTarget}, {K::Str, R::Text}, {K::Str, R::Text}};
constexpr FieldLayout kReadText[] = {{K::Str, R::Control}, {K::Str, R::StrTarget}};
// Coordinates are cut to uint8_t by CreateOrUpdateControl, so a left of 300 places the control at
// 44.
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
    // The work noted is the growth of the running count: 1000 bytes before and 5000 after note
    // 4000. The count must be taken before ShowPicture, or the difference would be lost.
    const int64_t loadedBefore = p.picture.bytesLoaded();
    ShowPicture(p.args, p.picture);
    p.cursor.noteWork(p.picture.bytesLoaded() - loadedBefore);
}

// The operation is a template argument because a CommandHandler takes nothing but the parts: each
// instantiation is a plain function whose address fits a row.
template <Operation operation> void arithmetic(CommandParts& p) {
    Arithmetic(operation, p.args, p.variables);
}

// Each pair of letter and digit must appear once, since findCommand stops at the first match and a
// second row would never run. A digit is the character, '1' and not 1; the number 0 marks a letter
// that stands alone. The lambdas capture nothing, which lets them convert to the function pointer
// a row holds.
constexpr std::array kCommands = {
    CommandRow{'p', '1', Flow::GoesOn, kWindowSize,
               [](CommandParts& p) { SetWindowSize(p.args, p.window); }},
    CommandRow{'p', '2', Flow::GoesOn, kWindowPlace,
               [](CommandParts& p) { MoveWindow(p.args, p.window); }},
    CommandRow{'p', '3', Flow::GoesOn, kPicture, showPicture},
    CommandRow{'p', '4', Flow::GoesOn, kDeclare,
               [](CommandParts& p) { DeclareVar(p.args, p.variables, p.faults); }},
    CommandRow{'p', '5', Flow::GoesOn, kDelete,
               [](CommandParts& p) { DeleteVar(p.args, p.variables, p.faults); }},
    CommandRow{'p', '6', Flow::GoesOn, kCopy,
               [](CommandParts& p) { CopyFile(p.args, p.files, p.progress, p.faults); }},
    CommandRow{'a', '1', Flow::Binds, kBind,
               [](CommandParts& p) { BindLabel(p.args, p.controls, p.faults); }},
    CommandRow{'a', '2', Flow::GoesOn, kJoin,
               [](CommandParts& p) { JoinStrings(p.args, p.variables, p.faults); }},
    CommandRow{'a', '3', Flow::GoesOn, kArithmeticFields, arithmetic<Operation::Add>},
    CommandRow{'a', '4', Flow::GoesOn, kArithmeticFields, arithmetic<Operation::Multiply>},
    CommandRow{'a', '5', Flow::GoesOn, kArithmeticFields, arithmetic<Operation::Subtract>},
    CommandRow{'a', '6', Flow::GoesOn, kReadText,
               [](CommandParts& p) {
                   ReadControlText(p.args, p.controls, p.window, p.variables, p.faults);
               }},
    CommandRow{'o', '1', Flow::GoesOn, kControl,
               [](CommandParts& p) { CreateOrUpdateControl(p.args, p.controls, p.faults); }},
    CommandRow{'o', '2', Flow::GoesOn, kDeleteControl,
               [](CommandParts& p) { DeleteControl(p.args, p.controls, p.faults); }},
    CommandRow{'i', 0, Flow::Branches, kCompare,
               [](CommandParts& p) { CompareAndJump(p.args, p.cursor, p.faults); }},
    CommandRow{'j', 0, Flow::Jumps, kJump,
               [](CommandParts& p) { Jump(p.args, p.cursor, p.faults); }},
    CommandRow{'s', 0, Flow::Waits, {}, nullptr},
    CommandRow{'t', 0, Flow::Closes, {}, nullptr},
};

// Evaluated while compiling: o1's eight fields just reach the limit, and a ninth would stop the
// build.
constexpr bool fieldsFit() {
    for (const CommandRow& command : kCommands)
        if (command.fields.size() > kMostFields)
            return false;
    return true;
}
static_assert(fieldsFit(), "kMostFields is the longest argument list of the table");

// What the table says of each byte, looked up for every byte the run loop and the check read.
struct LetterKinds {
    // One place for every value of an unsigned char, so a lookup needs no range check.
    std::array<bool, 256> command{};
    std::array<bool, 256> takesDigit{};
};
constexpr LetterKinds kLetterKinds = [] {
    LetterKinds kinds;
    for (const CommandRow& c : kCommands) {
        // Where char is signed, a byte above 127 would be a negative index without this cast; the
        // lookups below cast the same way.
        const auto byte = static_cast<unsigned char>(c.letter);
        kinds.command[byte] = true;
        // The "or" keeps a true set by an earlier row of the same letter.
        kinds.takesDigit[byte] = kinds.takesDigit[byte] || c.digit != 0;
    }
    return kinds;
}();

} // namespace

bool isCommandLetter(char letter) {
    return kLetterKinds.command[static_cast<unsigned char>(letter)];
}

bool takesDigit(char letter) {
    return kLetterKinds.takesDigit[static_cast<unsigned char>(letter)];
}

// Both parts must match: 'p' with '1' finds a row, 'p' with '9' or 'j' with '1' gives null. The
// pointer leads into the constant table, so it stays valid and is not the caller's to free.
const CommandRow* findCommand(char letter, char digit) {
    const auto found = std::find_if(kCommands.begin(), kCommands.end(), [&](const CommandRow& c) {
        return c.letter == letter && c.digit == digit;
    });
    return found == kCommands.end() ? nullptr : &*found;
}

// A byte that is no command letter reads nothing further and leaves the head at its defaults. For
// a command letter, isCommand stays true even when row ends up null, which tells an unknown digit
// from a byte that is no command.
CommandHead readCommandLetter(Cursor& cursor, char first) {
    CommandHead head;
    head.isCommand = isCommandLetter(first);
    if (!head.isCommand)
        return head;
    if (takesDigit(first)) {
        char blank = 0;
        // This byte is consumed whatever it is; a wrong one is only noted. "px1" still finds p1,
        // with blankFollows false.
        cursor.ReadChar(blank);
        head.blankFollows = blank == ' ';
        char digit = 0;
        cursor.ReadChar(digit);
        // Tested after both reads, so one check serves for the blank and the digit. The head then
        // keeps digit 0 and a null row.
        if (cursor.atEnd()) {
            head.cutShort = true;
            return head;
        }
        head.digitRead = true;
        head.digit = digit;
    }
    // For a letter without a digit, head.digit is still 0 here, the value its row carries: 'j'
    // finds the row {'j', 0}.
    head.row = findCommand(first, head.digit);
    return head;
}

} // namespace installer
