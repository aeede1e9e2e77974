#pragma once
// The installer's command line, kept tiny and shared by every main(): --help and --version print
// and end the program; any other argument is ignored, as it always was.

#include <optional>
#include <ostream>

namespace installer {

// Nothing when the installer should run; otherwise the exit status, after the text was printed.
std::optional<int> handleCommandLine(int argc, const char* const argv[], std::ostream& out);

// What a main() without a window system says before it ends with kNoDisplayStatus.
inline constexpr const char* kNoDisplayMessage =
    "installer: no display to open the window on (is DISPLAY or WAYLAND_DISPLAY set?)";
inline constexpr int kNoDisplayStatus = 2;

} // namespace installer
