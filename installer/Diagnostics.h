#pragma once
// Every line that points into a script has one form, the one compilers use, so that an editor
// jumps to the place whichever of them an author reads: a run's fault line (on standard error and
// in the log), `--check`'s findings, and the place a trace line names. A fault line reads
// `install.ini:2:1: error: p 6: cannot create "target\x.txt": No such file or directory`. Script
// texts are Windows-1250; the line is UTF-8.

#include "Basics.h"
#include "script/LineMap.h"
#include "script/ScriptBytes.h"
#include "script/ScriptText.h"

#include <cstdint>
#include <memory>
#include <string>

namespace installer {

// What a run names its script: it always reads install.ini in the folder it runs in (a script
// given on the command line is run from its own folder), so `--check` started in that folder
// names it the same.
inline constexpr const char* kRunScriptName = "install.ini";

// A place in a script as an editor counts it: the physical line (a line ends with its line feed)
// and the byte in it, both from 1. One byte is one character in Windows-1250.
struct ScriptPlace {
    int32_t line = 1;
    int32_t column = 1;
    bool operator==(const ScriptPlace&) const = default;
};

// The place of the byte at `position`; a position before the first byte is the first byte's.
// It counts the line feeds before it and keeps nothing, so a report costs no memory per line.
ScriptPlace placeOf(const ScriptText& script, int32_t position);

// The places of one script for those that name many of them (the trace, a dry run's copies): its
// lines are indexed at the first question instead of counted from the top each time.
class ScriptPlaces {
  public:
    ScriptPlace placeOf(const ScriptText& script, int32_t position) {
        if (!lines_)
            lines_ = std::make_unique<Lines>(script);
        const auto [line, column] = lines_->map.lineAndColumn(position);
        return {line, column};
    }

  private:
    struct Lines {
        explicit Lines(const ScriptText& script) : bytes(script), map(bytes) {}
        ScriptBytes bytes;
        LineMap map;
    };
    std::unique_ptr<Lines> lines_;
};

enum class Severity { Error, Warning };

// FILE:LINE:COLUMN, what every such line starts with (a trace line too).
std::string placeText(const std::string& file, ScriptPlace place);
// FILE:LINE:COLUMN: error: TEXT (or warning:), `text` UTF-8 already.
std::string diagnosticLine(const std::string& file, ScriptPlace place, Severity severity,
                           const std::string& text);

// A script text on one line: carriage returns and line feeds in it are written as \r and \n, so
// that they are shown, not obeyed.
Bytes lineEndsShown(const Bytes& text);

// Control bytes on one line: carriage returns, line feeds and tabs as \r, \n and \t, every other
// one (a NUL in a file name among them) as \xNN, so that the line shows them instead of obeying
// them or ending at them.
Bytes controlBytesShown(const Bytes& text);

// A run's fault at `place` (the letter of the command that faulted): `command` is the command as
// written ("p 6", "j"), empty where the fault lies outside one (a click to a missing label).
std::string faultLine(ScriptPlace place, const Bytes& command, const Bytes& cause);

} // namespace installer
