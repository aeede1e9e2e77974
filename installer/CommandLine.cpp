#include "CommandLine.h"

#include <string_view>

namespace installer {

namespace {
// The name the program is installed under on this system.
constexpr const char* kProgram = INSTALLER_PROGRAM_NAME;

constexpr const char* kUsage =
    "Usage: " INSTALLER_PROGRAM_NAME " [--help | --version]\n"
    "Runs install.ini from the current folder in the installer's window.\n"
    "Exits with status 0 when the script ends or quits without a fault, and 1 after a fault\n"
    "report (one line on standard error says which line, which command and why).\n";
} // namespace

std::optional<int> handleCommandLine(int argc, const char* const argv[], std::ostream& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help") {
            out << kUsage;
            return 0;
        }
        if (argument == "--version") {
            out << kProgram << " " << INSTALLER_VERSION << "\n";
            return 0;
        }
    }
    return std::nullopt;
}

} // namespace installer
