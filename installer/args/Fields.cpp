// Argument lists: a blank, a double quote, then fields that end at their delimiter. Every byte of
// an integer literal counts as a digit; a field that starts with "^" names a variable. The end of
// the script inside a list ends every reader and flags the line: an unfinished command never runs.

#include "script/TForm1.h"

#include <cstdint>

namespace installer {

namespace {
constexpr char kReferenceMark = '^';
}

bool TForm1::readArgumentByte(char& b) {
    ReadChar(b);
    if (!atEnd_)
        return true;
    failed_ = 1;
    return false;
}

void TForm1::CheckArgStart() {
    char b = 0;
    if (!readArgumentByte(b) || b != ' ')
        failed_ = 1;
    b = 0;
    if (!readArgumentByte(b) || b != '"')
        failed_ = 1;
}

// Wraps modulo 2^32 like the 32-bit arithmetic scripts were written for.
int32_t TForm1::ReadIntField(char delimiter) {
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

void TForm1::ReadStrField(char delimiter, Bytes& out) {
    char b = 0;
    if (!readArgumentByte(b))
        return;
    if (b == kReferenceMark) {
        ReadStrRef(delimiter, b, out);
        return;
    }
    while (b != delimiter) {
        out.push_back(b);
        if (!readArgumentByte(b))
            return;
    }
}

int32_t TForm1::ReadIntRef(char delimiter, char first) {
    Bytes text;
    for (char b = first; b != delimiter;) {
        text.push_back(b);
        if (!readArgumentByte(b))
            return 0;
    }
    return GetIntVar(text);
}

void TForm1::ReadStrRef(char delimiter, char first, Bytes& out) {
    Bytes text;
    for (char b = first; b != delimiter;) {
        text.push_back(b);
        if (!readArgumentByte(b))
            return;
    }
    GetStrVar(text, out);
}

// o1's visible flag: one byte taken as a digit, then a comma that must follow directly.
uint8_t TForm1::ReadByteField() {
    char b = 0;
    if (!readArgumentByte(b))
        return 0;
    const auto value = static_cast<uint8_t>(static_cast<uint8_t>(b) - 48);
    char comma = 0;
    if (readArgumentByte(comma) && comma != ',')
        failed_ = 1;
    return value;
}

} // namespace installer
