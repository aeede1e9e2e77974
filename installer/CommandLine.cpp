#include "CommandLine.h"

#include "check/CheckFile.h"

#include <string>
#include <string_view>

namespace installer {

namespace {
// The name the program is installed under on this system.
constexpr const char* kProgram = INSTALLER_PROGRAM_NAME;

constexpr const char* kUsage =
    "Usage: " INSTALLER_PROGRAM_NAME " [--help | --version | --check [FILE] | --trace]\n"
    "Runs install.ini from the current folder in the installer's window.\n"
    "Exits with status 0 when the script ends or quits without a fault, and 1 after a fault\n"
    "report (one line on standard error says which line, which command and why).\n"
    "\n"
    "  --check [FILE]  reads the script (install.ini unless FILE is given), runs nothing and\n"
    "                  prints every error and warning as FILE:LINE:COLUMN: error|warning: text;\n"
    "                  exits with 0 without errors, 1 with errors, 2 when FILE cannot be read\n"
    "  --trace         runs the script and writes each command as it runs, with its line and\n"
    "                  the values of its fields, to standard error\n";

constexpr const char* kDefaultScript = "install.ini";
} // namespace

std::optional<int> handleCommandLine(int argc, const char* const argv[], std::ostream& out,
                                     std::ostream& err, RunOptions& options) {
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
        if (argument == "--check") {
            const bool fileGiven =
                i + 1 < argc && std::string_view(argv[i + 1]).substr(0, 2) != "--";
            return checkScriptFile(fileGiven ? argv[i + 1] : kDefaultScript, out, err);
        }
        if (argument == "--trace")
            options.trace = true;
    }
    return std::nullopt;
}

} // namespace installer
