#pragma once
// Reads a command's argument list: a blank, a double quote, then fields that each end at their
// delimiter (a comma, the last one a double quote). A field that starts with "^" names a variable
// whose value it stands for. What is wrong with the list is flagged in Faults and reading goes
// on; the end of the script inside the list ends every field and leaves the list cut short, and a
// command whose list is cut short does nothing.

#include "Basics.h"
#include "script/Cursor.h"
#include "vars/Variables.h"

#include <cstdint>

namespace installer {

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
    // o1's visible flag: one byte taken as a digit, then a comma that must follow directly.
    uint8_t ReadByteField();
    // The script ended inside the list.
    bool cutShort() const { return cursor_.atEnd(); }

  private:
    bool readArgumentByte(char& b);
    Bytes readToDelimiter(char delimiter, char first);
    int32_t ReadIntRef(char delimiter, char first);
    Bytes ReadStrRef(char delimiter, char first);

    Cursor& cursor_;
    const Variables& variables_;
    Faults& faults_;
};

} // namespace installer
