// Jumps to labels.

#include "commands/Commands.h"

namespace installer {

namespace {
void jumpOrFail(Cursor& cursor, const Bytes& label, Faults& faults) {
    if (!cursor.JumpToLabel(label))
        faults.fail("no label " + label);
}
} // namespace

void Jump(ArgumentReader& args, Cursor& cursor, Faults& faults) {
    args.CheckArgStart();
    const Bytes label = args.ReadStrField('"');
    if (args.cutShort())
        return;
    jumpOrFail(cursor, label, faults);
}

void CompareAndJump(ArgumentReader& args, Cursor& cursor, Faults& faults) {
    args.CheckArgStart();
    const Bytes first = args.ReadStrField(',');
    const Bytes second = args.ReadStrField(',');
    const Bytes ifEqual = args.ReadStrField(',');
    const Bytes ifDifferent = args.ReadStrField('"');
    if (args.cutShort())
        return;
    jumpOrFail(cursor, first == second ? ifEqual : ifDifferent, faults);
}

} // namespace installer
