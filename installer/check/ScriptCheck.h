#pragma once
// Finds what is wrong in a script before anyone runs it: the faults a run would report, wherever
// they can be found without running, and what runs without a fault but hardly as meant. The
// script is read through ScriptWalk, that is as the interpreter reads it.

#include "Basics.h"
#include "Diagnostics.h"
#include "script/ScriptText.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace installer {

struct Finding {
    int32_t line = 0;   // physical line, from 1
    int32_t column = 0; // byte in that line, from 1 (one byte is one character in Windows-1250)
    Severity severity = Severity::Error;
    std::string text;    // UTF-8
    int32_t command = 0; // position of the letter of the command it is about; 0: none
};

// Whether a file that p3 or p6 reads exists; the name is as the script writes it.
using SourceExists = std::function<bool(const Bytes& name)>;

// Hands every finding to `each`, ordered by line and column. Until the script is read a finding
// is kept in a few bytes; its text is made when it is handed on.
using FindingSink = std::function<void(const Finding&)>;
void CheckScript(std::unique_ptr<ScriptText> script, const SourceExists& sourceExists,
                 const FindingSink& each);

// Every finding, ordered by line and column.
std::vector<Finding> CheckScript(std::unique_ptr<ScriptText> script,
                                 const SourceExists& sourceExists);

} // namespace installer
