// Jumps to labels.

#include "commands/Commands.h"

namespace installer {

namespace {
// `labelAt`: where the label's field begins, which the fault names.
void jumpOrFail(Cursor& cursor, const Bytes& label, int32_t labelAt, Faults& faults) {
    if (!cursor.JumpToLabel(label))
        faults.fail("no label " + label, labelAt);
}
} // namespace

void Jump(ArgumentReader& args, Cursor& cursor, Faults& faults) {
    args.CheckArgStart();
    const Bytes label = args.ReadStrField('"');
    // A label that was cut short must not reach the search, where it could match a different
    // label.
    if (args.cutShort())
        return;
    jumpOrFail(cursor, label, args.fieldBegin(0), faults);
}

// All four fields are read before one is chosen, so cut-short arguments cause no jump even if the
// label to take was already read.
void CompareAndJump(ArgumentReader& args, Cursor& cursor, Faults& faults) {
    args.CheckArgStart();
    const Bytes first = args.ReadStrField(',');
    const Bytes second = args.ReadStrField(',');
    const Bytes ifEqual = args.ReadStrField(',');
    const Bytes ifDifferent = args.ReadStrField('"');
    if (args.cutShort())
        return;
    const bool equal = first == second;
    // Fields count from 0 in reading order: "a,a,same,other" compares equal, so the jump goes to
    // "same" and a fault points at field 2.
    jumpOrFail(cursor, equal ? ifEqual : ifDifferent, args.fieldBegin(equal ? 2 : 3), faults);
}

} // namespace installer
