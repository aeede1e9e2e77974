#pragma once
// The installer's command line, kept tiny and shared by every main(): --help, --version and
// --check print and end the program; --trace asks the run to write each command as it runs; any
// other argument is ignored, as it always was.

#include <optional>
#include <ostream>

namespace installer {

// How the installer should run when the command line lets it run.
struct RunOptions {
    bool trace = false; // every command, as it runs, on standard error
};

// Nothing when the installer should run, as `options` say; otherwise the exit status, after the
// text was printed (findings and help to `out`, a script that cannot be read to `err`).
std::optional<int> handleCommandLine(int argc, const char* const argv[], std::ostream& out,
                                     std::ostream& err, RunOptions& options);

// What a main() without a window system says before it ends with kNoDisplayStatus.
inline constexpr const char* kNoDisplayMessage =
    "installer: no display to open the window on (is DISPLAY or WAYLAND_DISPLAY set?)";
inline constexpr int kNoDisplayStatus = 2;

} // namespace installer
