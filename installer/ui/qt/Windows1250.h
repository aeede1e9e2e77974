#pragma once
// The Qt boundary of script texts: the interpreter keeps Windows-1250 bytes, Qt shows Unicode. Both
// ways go through the core's one table (text/CodePage1250.h), never through Qt's own codecs.

#include "Basics.h"

#include <QString>

namespace installer {

// A byte the code page leaves undefined shows as the replacement character.
QString decodeText(const Bytes& bytes);
// A character the code page lacks becomes '?', so a script never sees an unexpected control byte.
Bytes encodeText(const QString& text);

} // namespace installer
