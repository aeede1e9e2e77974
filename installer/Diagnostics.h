#pragma once
// The one line a fault report also writes to standard error, so that a person at a terminal and a
// calling script can tell what went wrong: `install.ini, line 2: p 6: cannot create
// "target\x.txt": No such file or directory`. Script texts are Windows-1250; the line is UTF-8.

#include "Basics.h"

#include <cstdint>

namespace installer {

// A script text on one line: carriage returns and line feeds in it are written as \r and \n, so
// that they are shown, not obeyed.
Bytes lineEndsShown(const Bytes& text);

// Control bytes on one line: carriage returns, line feeds and tabs as \r, \n and \t, every other
// one (a NUL in a file name among them) as \xNN, so that the line shows them instead of obeying
// them or ending at them.
Bytes controlBytesShown(const Bytes& text);

// `command` is the command as written ("p 6", "j"), empty where the fault lies outside one.
std::string faultLine(int32_t line, const Bytes& command, const Bytes& cause);

} // namespace installer
