#pragma once
// The Qt boundary of script texts: the interpreter keeps Windows-1250 bytes, Qt shows Unicode.

#include "Basics.h"

#include <QString>

namespace installer {

QString decodeText(const Bytes& bytes);
// A character the code page lacks becomes '?', so a script never sees an unexpected control byte.
Bytes encodeText(const QString& text);

} // namespace installer
