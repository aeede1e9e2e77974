// Variables: declare, delete, join texts, and 32-bit integer arithmetic that wraps around.

#include "commands/Commands.h"

#include <utility>

namespace installer {

void DeclareVar(ArgumentReader& args, Variables& variables, Faults& faults) {
    args.CheckArgStart();
    const Bytes kind = args.ReadStrField(',');
    const Bytes name = args.ReadStrField(',');
    if (args.cutShort())
        return;
    if (kind == "int") {
        const int32_t value = args.ReadIntField('"');
        if (!args.cutShort())
            variables.SetIntVar(name, value);
    } else if (kind == "str") {
        const Bytes value = args.ReadStrField('"');
        if (!args.cutShort())
            variables.SetStrVar(name, value);
    } else {
        faults.fail("the type must be int or str", args.fieldBegin(0)); // the value is left unread
    }
}

void DeleteVar(ArgumentReader& args, Variables& variables, Faults& faults) {
    args.CheckArgStart();
    const Bytes kind = args.ReadStrField(',');
    const Bytes name = args.ReadStrField('"');
    if (args.cutShort())
        return;
    bool deleted = false;
    const bool known = kind == "int" || kind == "str";
    if (kind == "int")
        deleted = variables.DeleteIntVar(name);
    else if (kind == "str")
        deleted = variables.DeleteStrVar(name);
    // A kind that is neither is the fault, else the name that is missing.
    if (!deleted)
        faults.fail("no " + kind + " variable " + name, args.fieldBegin(known ? 1 : 0));
}

// A loop that doubles a text would otherwise eat the memory and then fail in every command after.
// `a 2 "s,^s,x"` appends to s where it lies: copying s on every pass made a loop that grows a text
// cost the square of its length.
void JoinStrings(ArgumentReader& args, Variables& variables, Faults& faults) {
    args.CheckArgStart();
    const Bytes target = args.ReadStrField(',');
    const TextInPlace first = args.ReadStrFieldInPlace(',');
    const Bytes second = args.ReadStrField('"');
    if (args.cutShort())
        return;
    if (first.text().size() + second.size() > kLongestString) {
        faults.fail("the joined text would be longer than 16 MiB");
        return;
    }
    if (first.isVariable(target) && variables.AppendToStrVar(target, second))
        return;
    args.noteCopied(first);
    Bytes joined;
    joined.reserve(first.text().size() + second.size());
    joined.append(first.text()).append(second);
    variables.SetStrVar(target, std::move(joined));
}

void Arithmetic(Operation operation, ArgumentReader& args, Variables& variables) {
    args.CheckArgStart();
    const Bytes target = args.ReadStrField(',');
    const auto x = static_cast<uint32_t>(args.ReadIntField(','));
    const auto y = static_cast<uint32_t>(args.ReadIntField('"'));
    if (args.cutShort())
        return;
    uint32_t result = 0;
    switch (operation) {
    case Operation::Add:
        result = x + y;
        break;
    case Operation::Multiply:
        result = x * y;
        break;
    case Operation::Subtract:
        result = x - y;
        break;
    }
    variables.SetIntVar(target, static_cast<int32_t>(result));
}

} // namespace installer
