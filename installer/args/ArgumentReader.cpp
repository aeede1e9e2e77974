#include "args/ArgumentReader.h"

namespace installer {

namespace {
constexpr char kReferenceMark = '^';
}

bool ArgumentReader::readArgumentByte(char& b) {
    cursor_.ReadChar(b);
    if (!cursor_.atEnd())
        return true;
    faults_.fail("the script ends inside the argument list");
    return false;
}

void ArgumentReader::CheckArgStart() {
    char b = 0;
    if (!readArgumentByte(b) || b != ' ')
        faults_.fail("a blank must come before the argument list");
    b = 0;
    if (!readArgumentByte(b) || b != '"')
        faults_.fail("the argument list must start with a double quote");
}

int32_t ArgumentReader::ReadIntField(char delimiter) {
    char b = 0;
    if (!readArgumentByte(b))
        return 0;
    if (b == kReferenceMark)
        return ReadIntRef(delimiter, b);
    uint32_t value = 0;
    while (b != delimiter) {
        value = value * 10u + (uint32_t{static_cast<uint8_t>(b)} - 48u);
        if (!readArgumentByte(b))
            break;
    }
    return static_cast<int32_t>(value);
}

Bytes ArgumentReader::ReadStrField(char delimiter) {
    char b = 0;
    if (!readArgumentByte(b))
        return {};
    if (b == kReferenceMark)
        return ReadStrRef(delimiter, b);
    Bytes text;
    while (b != delimiter) {
        text.push_back(b);
        if (!readArgumentByte(b))
            break;
    }
    return text;
}

uint8_t ArgumentReader::ReadByteField() {
    char b = 0;
    if (!readArgumentByte(b))
        return 0;
    const auto value = static_cast<uint8_t>(static_cast<uint8_t>(b) - 48);
    char comma = 0;
    if (readArgumentByte(comma) && comma != ',')
        faults_.fail("a single digit must come before the comma");
    return value;
}

// The reference text up to the delimiter, the mark included; empty when the script ends first.
Bytes ArgumentReader::readToDelimiter(char delimiter, char first) {
    Bytes text;
    for (char b = first; b != delimiter;) {
        text.push_back(b);
        if (!readArgumentByte(b))
            return {};
    }
    return text;
}

int32_t ArgumentReader::ReadIntRef(char delimiter, char first) {
    const Bytes ref = readToDelimiter(delimiter, first);
    if (cutShort())
        return 0;
    if (const auto value = variables_.GetIntVar(ref))
        return *value;
    faults_.fail("no integer variable " + ref.substr(1));
    return 0;
}

Bytes ArgumentReader::ReadStrRef(char delimiter, char first) {
    const Bytes ref = readToDelimiter(delimiter, first);
    if (cutShort())
        return {};
    const Bytes* value = variables_.GetStrVar(ref);
    if (!value) {
        faults_.fail("no string variable " + ref.substr(1));
        return {};
    }
    // Copying a long text out of a variable is work too: a loop that does it must still let the
    // window breathe.
    cursor_.noteWork(static_cast<int64_t>(value->size()));
    return *value;
}

} // namespace installer
