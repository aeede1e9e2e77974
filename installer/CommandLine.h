#pragma once
// The installer's command line, parsed once for every main(): --help, --version and --check print
// and end the program; the other options say how the run goes. An option the program does not know
// ends it with the usage and status 2 before anything runs: a typo must never run whatever
// install.ini the current folder happens to hold.

#include "TextSink.h"
#include "files/HostFiles.h"

#include <optional>
#include <string>
#include <vector>

namespace installer {

// One answer of an unattended run, in the order the command line gives them.
struct HeadlessAction {
    enum class Kind { Click, Type };
    Kind kind = Kind::Click;
    std::string control; // the script's name of the control
    std::string text;    // for Type: as the command line holds it (the system's encoding)
};

// How the installer should run when the command line lets it run.
struct RunOptions {
    bool trace = false;        // every command, as it runs, on standard error
    bool headless = false;     // no window: reports on standard error, waits answered by `actions`
    bool allOrNothing = false; // a run that does not go through takes back every copy
    bool dryRun = false;       // with headless: copies are planned and checked, nothing is written
    std::vector<HeadlessAction> actions;
    std::string logFile; // appended to with timestamps; empty for none
    // The script or the folder holding it, and its index in argv (0: none was named, the run
    // takes install.ini of the current folder).
    std::string script;
    int scriptArgument = 0;
};

// Nothing when the installer should run, as `options` say; otherwise the exit status, after the
// text was printed (findings and help to `out`, a script that cannot be read and usage errors to
// `err`).
std::optional<int> handleCommandLine(int argc, const char* const argv[], TextSink& out,
                                     TextSink& err, RunOptions& options);

// "tarvendi-installer 1.2.0", as --version says it.
std::string programNameAndVersion();

// Makes the folder of a named script (or the named folder) the current one, as if the program had
// been started there. False, after a line on `err`, when it is neither a folder nor a file named
// install.ini there.
bool enterScriptFolder(const LocalPath& script, TextSink& err);

// What a main() without a window system says before it ends with kNoDisplayStatus.
inline constexpr const char* kNoDisplayMessage =
    "installer: no display to open the window on (is DISPLAY or WAYLAND_DISPLAY set?)";
inline constexpr int kNoDisplayStatus = 2;
// The status of a command line that does not fit: an unknown option, a missing value, a click
// the script cannot take.
inline constexpr int kUsageStatus = 2;

} // namespace installer
