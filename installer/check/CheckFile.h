#pragma once
// `installer --check [FILE]`: the findings of one script file, one per line in the form compilers
// use (`install.ini:12:5: error: p 6 needs 2 fields, found 1`), so that editors can jump to them.

#include "TextSink.h"
#include "check/ScriptCheck.h"

#include <string>

namespace installer {

// Exit statuses of a check. Warnings alone pass, as they do for compilers.
inline constexpr int kCheckClean = 0;
inline constexpr int kCheckFoundErrors = 1;
inline constexpr int kCheckUnreadable = 2;

std::string formatFinding(const std::string& fileName, const Finding& finding);

// Reads the script, writes its findings to `out` (a reason to `err` when the file cannot be read)
// and returns the exit status. Nothing is run and no file but the script is opened; p3's and p6's
// source files are looked for next to the script.
int checkScriptFile(const std::string& fileName, TextSink& out, TextSink& err);

} // namespace installer
