#include "CommandLine.h"

#include "check/CheckFile.h"

#include <string_view>

namespace installer {

namespace {
// The name the program is installed under on this system.
constexpr const char* kProgram = INSTALLER_PROGRAM_NAME;

constexpr const char* kUsage =
    "Usage: " INSTALLER_PROGRAM_NAME " [OPTION...] [SCRIPT | FOLDER]\n"
    "Runs install.ini in the installer's window: the one named (or the one in FOLDER), as if the\n"
    "program had been started in its folder, else the one of the current folder.\n"
    "Exits with status 0 when the script ends or quits without a fault, and 1 after a fault\n"
    "report (one line on standard error says which line, which command and why); 2 when the\n"
    "command line does not fit; 4 when the run was stopped before its script ended (the window\n"
    "closed, a signal, the display lost), which one line on standard error says.\n"
    "\n"
    "  --help          prints this and ends\n"
    "  --version       prints the version and ends\n"
    "  --check [FILE]  reads the script (install.ini unless FILE is given), runs nothing and\n"
    "                  prints every error and warning as FILE:LINE:COLUMN: error|warning: text;\n"
    "                  exits with 0 without errors, 1 with errors, 2 when FILE cannot be read\n"
    "  --trace         writes each command as it runs, with its line and the values of its\n"
    "                  fields, to standard error\n"
    "  --log FILE      appends what --trace prints, every fault line, the clicks, the texts\n"
    "                  typed and each copy's start and end to FILE, each line with the time it\n"
    "                  was written (UTC); FILE must not be the script\n"
    "  --all-or-nothing  when the run does not end as its script does (a fault, the window\n"
    "                  closed, a signal), removes every file it copied anew and puts back every\n"
    "                  file it replaced\n"
    "  --headless      runs with no window and no display: each report's text goes to\n"
    "                  standard error and is answered with OK; each wait for a click is\n"
    "                  answered by the next --click; exits with 3 when the script waits and no\n"
    "                  click is left\n"
    "  --click NAME    (with --headless, repeatable) a click on the control NAME\n"
    "  --type NAME=TEXT  (with --headless) puts TEXT into the edit box NAME before the next "
    "click\n";

constexpr const char* kDefaultScript = "install.ini";

// What the command line asks for, before any of it is done.
struct Request {
    bool help = false;
    bool version = false;
    bool check = false;
    std::string checkFile = kDefaultScript;
};

std::optional<int> usageError(TextSink& err, const std::string& why) {
    err << kProgram << ": " << why << "\n" << kUsage;
    return kUsageStatus;
}

// The value after an option that takes one: the next argument, whatever it looks like ("--type
// name=--x" types "--x").
const char* valueAfter(int& i, int argc, const char* const argv[]) {
    return i + 1 < argc ? argv[++i] : nullptr;
}

bool isOption(std::string_view argument) {
    return argument.size() > 1 && argument[0] == '-';
}

// Whether the file is the one the interpreter opens in its folder.
bool namesTheScript(const LocalPath& file) {
    return sameFileName(fileNameOf(file), kDefaultScript);
}
// The script a run would read, as a narrow name relative to the current folder.
std::string scriptFileOf(const RunOptions& options) {
    if (options.script.empty())
        return kDefaultScript;
    if (factsOfNarrowName(options.script.c_str()).kind == FileFacts::Kind::Folder)
        return options.script + "/" + kDefaultScript;
    return options.script;
}
} // namespace

std::optional<int> handleCommandLine(int argc, const char* const argv[], TextSink& out,
                                     TextSink& err, RunOptions& options) {
    Request request;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (optionsEnded || !isOption(argument)) {
            if (options.scriptArgument != 0)
                return usageError(err, "one script at a time: '" + options.script + "' and '" +
                                           std::string(argument) + "'");
            options.script = argument;
            options.scriptArgument = i;
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help") {
            request.help = true;
        } else if (argument == "--version") {
            request.version = true;
        } else if (argument == "--check") {
            request.check = true;
            // The file is optional: what follows is taken for it unless it is an option.
            if (i + 1 < argc && !isOption(argv[i + 1]))
                request.checkFile = argv[++i];
        } else if (argument == "--all-or-nothing") {
            options.allOrNothing = true;
        } else if (argument == "--trace") {
            options.trace = true;
        } else if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--click") {
            const char* name = valueAfter(i, argc, argv);
            if (!name || !*name)
                return usageError(err, "--click needs the name of a control");
            options.actions.push_back({HeadlessAction::Kind::Click, name, {}});
        } else if (argument == "--type") {
            const char* value = valueAfter(i, argc, argv);
            const std::string_view pair = value ? value : "";
            const size_t equals = pair.find('=');
            if (equals == std::string_view::npos || equals == 0)
                return usageError(err, "--type needs NAME=TEXT");
            options.actions.push_back({HeadlessAction::Kind::Type,
                                       std::string(pair.substr(0, equals)),
                                       std::string(pair.substr(equals + 1))});
        } else if (argument == "--log") {
            const char* file = valueAfter(i, argc, argv);
            if (!file || !*file)
                return usageError(err, "--log needs a file");
            options.logFile = file;
        } else {
            return usageError(err, "unknown option '" + std::string(argument) + "'");
        }
    }
    if (request.help) {
        out << kUsage;
        return 0;
    }
    if (request.version) {
        out << programNameAndVersion() << "\n";
        return 0;
    }
    if (request.check)
        return checkScriptFile(request.checkFile, out, err);
    if (!options.actions.empty() && !options.headless)
        return usageError(err, "--click and --type answer an unattended run: add --headless");
    if (!options.logFile.empty() && sameExistingFile(options.logFile.c_str(), scriptFileOf(options).c_str()))
        return usageError(err, "--log " + options.logFile + " is the script itself; the log would "
                                                            "write into it");
    return std::nullopt;
}

std::string programNameAndVersion() {
    return std::string(kProgram) + " " + INSTALLER_VERSION;
}

// A script named in the current folder must be there too: it is refused as one in another folder
// would be, which entering that folder finds missing.
bool enterScriptFolder(const LocalPath& script, TextSink& err) {
    const FileFacts facts = factsOf(script);
    const bool folder = facts.kind == FileFacts::Kind::Folder;
    if (!folder && !namesTheScript(script)) {
        err << kProgram << ": " << utf8Name(script) << ": a script must be named " << kDefaultScript
            << "\n";
        return false;
    }
    const LocalPath where = folder ? script : folderOf(script);
    const std::string whyNot = where.empty() ? facts.whyNot : enterFolder(where);
    if (!whyNot.empty()) {
        err << kProgram << ": " << utf8Name(where.empty() ? script : where) << ": " << whyNot
            << "\n";
        return false;
    }
    return true;
}

} // namespace installer
