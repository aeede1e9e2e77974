/*
 * Turns the bytes of an argument list into field values, taken one at a time from the cursor.
 * CheckArgStart comes first, since it restarts the list of field positions; then the command asks
 * for its fields in script order, naming the delimiter that ends each. A field's beginning is
 * noted before its first byte is read, and a leading mark sends an integer or string field through
 * the variables. Faults are flagged without stopping the reading, so a caller must look at
 * cutShort() before it acts on the values.
 */
#include "args/ArgumentReader.h"

#include <string>
#include <utility>

namespace installer {

namespace {
constexpr char kReferenceMark = '^';
}

// On false the fault is already flagged and b holds nothing to use.
bool ArgumentReader::readArgumentByte(char& b) {
    cursor_.ReadChar(b);
    if (!cursor_.atEnd())
        return true;
    faults_.fail("the script ends inside the argument list");
    return false;
}

void ArgumentReader::tellListener(int32_t begin, Bytes written, Bytes value, bool reference) {
    listener_->onField(FieldRead{begin, std::move(written), std::move(value), reference});
}

int32_t ArgumentReader::beginField() {
    const int32_t begin = cursor_.readPos();
    // Fields past the array get no index, but lastFieldBegin_ below still follows them, so an
    // unknown string variable is placed at its own field.
    if (fieldCount_ < fieldBegins_.size())
        fieldBegins_[fieldCount_++] = begin;
    lastFieldBegin_ = begin;
    return begin;
}

// A list that opens wrongly is placed where its blank should be; one the script ends in, at its
// command.
void ArgumentReader::CheckArgStart() {
    fieldCount_ = 0;
    const int32_t begin = cursor_.readPos();
    char b = 0;
    if (!readArgumentByte(b) || b != ' ')
        faults_.fail("a blank must come before the argument list", cutShort() ? 0 : begin);
    b = 0;
    // Read even when the blank was wrong, so that one bad byte does not shift the fields behind
    // it.
    if (!readArgumentByte(b) || b != '"')
        faults_.fail("the argument list must start with a double quote", cutShort() ? 0 : begin);
}

int32_t ArgumentReader::ReadIntField(char delimiter) {
    const int32_t begin = beginField();
    char b = 0;
    if (!readArgumentByte(b))
        return 0;
    if (b == kReferenceMark)
        return ReadIntRef(delimiter, b);
    // Unsigned, so that a long literal wraps instead of overflowing. No byte is refused: in "-5"
    // the minus is 45 - 48 = -3, then -3 * 10 + 5 gives -25. An empty field gives 0.
    uint32_t value = 0;
    Bytes written; // kept only for a listener
    while (b != delimiter) {
        value = value * 10u + (uint32_t{static_cast<uint8_t>(b)} - 48u);
        if (listener_)
            written.push_back(b);
        if (!readArgumentByte(b))
            break;
    }
    const auto result = static_cast<int32_t>(value);
    if (listener_)
        tellListener(begin, std::move(written), std::to_string(result), false);
    return result;
}

Bytes ArgumentReader::ReadStrField(char delimiter) {
    const int32_t begin = beginField();
    char b = 0;
    if (!readArgumentByte(b))
        return {};
    if (b == kReferenceMark)
        return ReadStrRef(delimiter, b);
    return readStrLiteral(delimiter, b, begin);
}

Bytes ArgumentReader::readStrLiteral(char delimiter, char first, int32_t begin) {
    Bytes text;
    for (char b = first; b != delimiter;) {
        text.push_back(b);
        if (!readArgumentByte(b))
            break;
    }
    if (listener_)
        tellListener(begin, text, text, false);
    return text;
}

TextInPlace ArgumentReader::ReadStrFieldInPlace(char delimiter) {
    const int32_t begin = beginField();
    char b = 0;
    if (!readArgumentByte(b))
        return {};
    TextInPlace field;
    if (b != kReferenceMark) {
        field.literal = readStrLiteral(delimiter, b, begin);
        return field;
    }
    Bytes ref;
    field.variable = lookUpStrRef(delimiter, b, ref);
    if (field.variable)
        field.name = ref.substr(1);
    // An unknown name is still reported, with an empty value; a reference the script ends in is
    // not.
    if (listener_ && !cutShort())
        tellListener(begin, ref, field.text(), true);
    return field;
}

void ArgumentReader::noteCopied(const TextInPlace& field) {
    // Only text held in a variable counts; a literal adds no work here.
    if (field.variable)
        cursor_.noteWork(static_cast<int64_t>(field.variable->size()));
}

uint8_t ArgumentReader::ReadByteField() {
    const int32_t begin = beginField();
    char b = 0;
    if (!readArgumentByte(b))
        return 0;
    // The digit 1 gives 1; a byte below the digits wraps, so a slash (47) gives 255.
    const auto value = static_cast<uint8_t>(static_cast<uint8_t>(b) - 48);
    char comma = 0;
    // In "12," the 2 stands where the comma should be: the fault is placed at the 1, and the next
    // field begins at the comma.
    if (readArgumentByte(comma) && comma != ',')
        faults_.fail("a single digit must come before the comma", begin);
    if (listener_)
        tellListener(begin, Bytes(1, b), std::to_string(value), false);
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
    const int32_t begin = cursor_.readPos() - 1; // the mark has been read
    const Bytes ref = readToDelimiter(delimiter, first);
    // Checked before the lookup, so that half a name is not also reported as an unknown variable.
    if (cutShort())
        return 0;
    int32_t value = 0;
    if (resolveReferences_) {
        if (const auto found = variables_.GetIntVar(ref))
            value = *found;
        else
            faults_.fail("no integer variable " + ref.substr(1), begin);
    }
    if (listener_)
        tellListener(begin, ref, std::to_string(value), true);
    return value;
}

// Fills ref even when the result is null for an unknown or unresolved name, as the listener is
// told the reference as written. The pointer leads into the variables and must not be kept past a
// change to them.
const Bytes* ArgumentReader::lookUpStrRef(char delimiter, char first, Bytes& ref) {
    ref = readToDelimiter(delimiter, first);
    if (cutShort() || !resolveReferences_)
        return nullptr;
    const Bytes* found = variables_.GetStrVar(ref);
    if (!found)
        faults_.fail("no string variable " + ref.substr(1), lastFieldBegin_);
    return found;
}

Bytes ArgumentReader::ReadStrRef(char delimiter, char first) {
    const int32_t begin = cursor_.readPos() - 1; // the mark has been read
    Bytes ref;
    const Bytes* found = lookUpStrRef(delimiter, first, ref);
    if (cutShort())
        return {};
    Bytes value;
    if (found) {
        // Copying a long text out of a variable is work too: a loop that does it must still let
        // the window breathe.
        cursor_.noteWork(static_cast<int64_t>(found->size()));
        value = *found;
    }
    if (listener_)
        tellListener(begin, ref, value, true);
    return value;
}

} // namespace installer
