// Variables: declare, delete, join texts, and 32-bit integer arithmetic that wraps around.

#include "script/TForm1.h"

namespace installer {

// p 4 "int|str,name,value"
void TForm1::DeclareVar() {
    Bytes kind, name;
    CheckArgStart();
    ReadStrField(',', kind);
    ReadStrField(',', name);
    if (argumentsCutShort())
        return;
    if (kind == "int") {
        const int32_t value = ReadIntField('"');
        if (!argumentsCutShort())
            SetIntVar(name, value);
    } else if (kind == "str") {
        Bytes value;
        ReadStrField('"', value);
        if (!argumentsCutShort())
            SetStrVar(name, value);
    } else {
        failed_ = 1; // the value field is left unread
    }
}

// p 5 "int|str,name"
void TForm1::DeleteVar() {
    Bytes kind, name;
    CheckArgStart();
    ReadStrField(',', kind);
    ReadStrField('"', name);
    if (argumentsCutShort())
        return;
    if (kind == "int")
        DeleteIntVar(name);
    else if (kind == "str")
        DeleteStrVar(name);
    else
        failed_ = 1;
}

// a 2 "target,first part,second part"
void TForm1::JoinStrings() {
    Bytes target, first, second;
    CheckArgStart();
    ReadStrField(',', target);
    ReadStrField(',', first);
    ReadStrField('"', second);
    if (argumentsCutShort())
        return;
    SetStrVar(target, first + second);
}

// a 3|4|5 "target,x,y": x + y, x * y, x - y
void TForm1::Arithmetic(int operation) {
    Bytes target;
    CheckArgStart();
    ReadStrField(',', target);
    const auto x = static_cast<uint32_t>(ReadIntField(','));
    const auto y = static_cast<uint32_t>(ReadIntField('"'));
    if (argumentsCutShort())
        return;
    uint32_t result = 0;
    switch (operation) {
    case 1:
        result = x + y;
        break;
    case 2:
        result = x * y;
        break;
    default:
        result = x - y;
        break;
    }
    SetIntVar(target, static_cast<int32_t>(result));
}

} // namespace installer
