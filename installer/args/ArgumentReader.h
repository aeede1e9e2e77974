#pragma once
// Reads a command's argument list: a blank, a double quote, then fields that each end at their
// delimiter (a comma, the last one a double quote). A field that starts with "^" names a variable
// whose value it stands for. What is wrong with the list is flagged in Faults and reading goes
// on; the end of the script inside the list ends every field and leaves the list cut short, and a
// command whose list is cut short does nothing.

#include "Basics.h"
#include "script/Cursor.h"
#include "vars/Variables.h"

#include <array>
#include <cstdint>
#include <vector>

namespace installer {

// One field as the reader took it, for whoever watches the reading (the checker, the trace).
struct FieldRead {
    int32_t begin = 0; // position of the field's first byte
    Bytes written;     // the bytes of the field as the script has them, without the delimiter
    Bytes value;       // what the command gets: the text, or the number in decimal
    bool reference = false;
};

// Told of every field as soon as it has been read.
class FieldListener {
  public:
    virtual void onField(const FieldRead& field) = 0;

  protected:
    ~FieldListener() = default;
};

// Keeps the fields of one command in the order they were read; whoever reads them clears it.
class FieldCollector final : public FieldListener {
  public:
    void onField(const FieldRead& field) override { fields.push_back(field); }
    std::vector<FieldRead> fields;
};

// A string field read for a command that may change the variable it refers to in place: a
// reference is left in its variable instead of being copied out. `text()` is valid until the
// variables change.
struct TextInPlace {
    const Bytes* variable = nullptr; // the text of the variable referred to, when there is one
    Bytes name;                      // that variable's name
    Bytes literal;                   // the text itself, when the field is no reference

    const Bytes& text() const { return variable ? *variable : literal; }
    bool isVariable(const Bytes& variableName) const { return variable && name == variableName; }
};

class ArgumentReader {
  public:
    ArgumentReader(Cursor& cursor, const Variables& variables, Faults& faults)
        : cursor_(cursor), variables_(variables), faults_(faults) {}

    // The blank and the double quote that open every list.
    void CheckArgStart();
    // Every byte of a literal counts as a digit, and the value wraps modulo 2^32 like the 32-bit
    // arithmetic scripts were written for.
    int32_t ReadIntField(char delimiter);
    Bytes ReadStrField(char delimiter);
    // As ReadStrField, and faults alike, but a reference's text stays where it is.
    TextInPlace ReadStrFieldInPlace(char delimiter);
    // A command that copies a TextInPlace after all says so: copying a long text out of a variable
    // is work too, and a loop that does it must still let the window breathe.
    void noteCopied(const TextInPlace& field);
    // o1's visible flag: one byte taken as a digit, then a comma that must follow directly.
    uint8_t ReadByteField();
    // The script ended inside the list.
    bool cutShort() const { return cursor_.atEnd(); }
    // Where the field `index` of the list read last began (0: not read), for a fault about it.
    int32_t fieldBegin(size_t index) const { return index < fieldCount_ ? fieldBegins_[index] : 0; }

    // Reports every field to `listener` (none: nullptr). Reading costs the same without one.
    void setListener(FieldListener* listener) { listener_ = listener; }
    // Takes "^name" fields as written and looks nothing up: for reading a script without running
    // it, where no variable has a value yet. Such a field's value is empty, or 0.
    void leaveReferencesUnresolved() { resolveReferences_ = false; }

  private:
    bool readArgumentByte(char& b);
    Bytes readToDelimiter(char delimiter, char first);
    int32_t ReadIntRef(char delimiter, char first);
    Bytes ReadStrRef(char delimiter, char first);
    Bytes readStrLiteral(char delimiter, char first, int32_t begin);
    // The reference text up to the delimiter, looked up; null when the variable does not exist
    // (a fault), when references are left unresolved, or when the script ends first.
    const Bytes* lookUpStrRef(char delimiter, char first, Bytes& ref);
    void tellListener(int32_t begin, Bytes written, Bytes value, bool reference);
    // The read position, noted as the beginning of the next field.
    int32_t beginField();

    Cursor& cursor_;
    const Variables& variables_;
    Faults& faults_;
    FieldListener* listener_ = nullptr;
    bool resolveReferences_ = true;
    // The longest list, o1's, has 8 fields; a field past them is placed at its command.
    std::array<int32_t, 8> fieldBegins_{};
    size_t fieldCount_ = 0;
    int32_t lastFieldBegin_ = 0;
};

} // namespace installer
