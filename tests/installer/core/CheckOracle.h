#pragma once
// Holds `--check` to the run: a script is read by the checker and run by the interpreter on the
// recording window, once without clicks and once for each control a1 binds, clicked at every wait.
// They disagree when a run faults at a command the check said nothing about (an error, or a
// warning where the check cannot know; a finding about another command on the same line says
// nothing about this one), or when the check says error inside a command that a run carried out
// without a fault. Faults of p3 and p6 that the check cannot see from the script (files that are
// missing, refused or unwritable where the installer runs) are the system's, not the script's,
// but a name that names no file on any system (a wildcard) is the script's; an error the check
// reports there must still never be contradicted by the run.

#include "check/ScriptCheck.h"
#include "files/FileSystem.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace installer::test {

struct OracleSetup {
    FileSystem* files = nullptr;
    std::set<Bytes> pictures;  // the pictures the recording window loads
    SourceExists sourceExists; // what the check is told of p3's and p6's sources
    int64_t workBetweenEvents = 4096;
    int eventsCallsBeforeClose = 16; // the close box ends runs that loop for ever
    int rounds = 12;                 // ticks (and clicks) a run gets at most
    size_t clickedControls = 8;      // at most this many controls get a run of their own
};

// Each disagreement as a readable sentence; none when the check and the runs agree.
std::vector<std::string> checkDisagreements(std::string_view script, const OracleSetup& setup);

} // namespace installer::test
