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
    "  -h, --help      prints this and ends\n"
    "  -V, --version   prints the version and ends\n"
    "  --check [SCRIPT | FOLDER]  reads the script (install.ini unless another is named, the\n"
    "                  one in FOLDER for a folder), runs nothing and prints every error and\n"
    "                  warning as FILE:LINE:COLUMN: error|warning: text; exits with 0\n"
    "                  without errors, 1 with errors, 2 when the script cannot be read\n"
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
    "  --dry-run       (with --headless) runs the script writing nothing: prints each copy it\n"
    "                  would make (its line, source, destination, bytes, whether it creates or\n"
    "                  replaces) and checks each before the first would be made; exits with\n"
    "                  0 when every copy would succeed, 5 with the fault line of the first\n"
    "                  that would fail\n"
    "  --click NAME    (with --headless, repeatable) a click on the control NAME\n"
    "  --type NAME=TEXT  (with --headless) puts TEXT into the edit box NAME before the next "
    "click\n"
    "A value may also follow its option after '=': --log=FILE, --click=NAME, --check=SCRIPT.\n";

constexpr const char* kDefaultScript = "install.ini";

// What the command line asks for, before any of it is done.
struct Request {
    bool help = false;
    bool version = false;
    bool check = false;
    std::string checkFile; // empty: the script named as a run's, else install.ini
};

std::optional<int> usageError(TextSink& err, const std::string& why) {
    err << kProgram << ": " << why << "\n" << kUsage;
    return kUsageStatus;
}

bool isOption(std::string_view argument) {
    return argument.size() > 1 && argument[0] == '-';
}

// One argument that is an option: "--log=run.log" is the option "--log" with its value attached.
struct Option {
    std::string_view name;
    std::optional<std::string_view> attached;
};

Option optionOf(std::string_view argument) {
    const size_t equals = argument.find('=');
    if (argument.rfind("--", 0) != 0 || equals == std::string_view::npos)
        return {argument, std::nullopt};
    return {argument.substr(0, equals), argument.substr(equals + 1)};
}

// The value of an option that takes one: the part after '=', else the next argument, whatever it
// looks like ("--type name=--x" types "--x").
std::optional<std::string_view> valueOf(const Option& option, int& i, int argc,
                                        const char* const argv[]) {
    if (option.attached)
        return option.attached;
    if (i + 1 < argc)
        return std::string_view(argv[++i]);
    return std::nullopt;
}

// Whether the file is the one the interpreter opens in its folder.
bool namesTheScript(const LocalPath& file) {
    return sameFileName(fileNameOf(file), kDefaultScript);
}

// The script file a name on the command line stands for, relative to the current folder: the
// install.ini of a folder, any other name as it is, install.ini itself when none was named.
std::string scriptFileNamed(const std::string& named) {
    if (named.empty())
        return kDefaultScript;
    if (factsOfNarrowName(named.c_str()).kind == FileFacts::Kind::Folder)
        return named + "/" + kDefaultScript;
    return named;
}

// What to do once every argument was read, or the usage error when they do not go together.
std::optional<int> carryOut(const Request& request, TextSink& out, TextSink& err,
                            const RunOptions& options) {
    if (request.help) {
        out << kUsage;
        return 0;
    }
    if (request.version) {
        out << programNameAndVersion() << "\n";
        return 0;
    }
    if (request.check) {
        if (!request.checkFile.empty() && options.scriptArgument != 0)
            return usageError(err, "--check reads one script: '" + request.checkFile + "' and '" +
                                       options.script + "'");
        const std::string named = request.checkFile.empty() ? options.script : request.checkFile;
        return checkScriptFile(scriptFileNamed(named), out, err);
    }
    if (!options.actions.empty() && !options.headless)
        return usageError(err, "--click and --type answer an unattended run: add --headless");
    if (options.dryRun && !options.headless)
        return usageError(err, "--dry-run plans an unattended run: add --headless");
    if (options.dryRun && !options.logFile.empty())
        return usageError(err, "--dry-run writes no file: leave out --log");
    if (!options.logFile.empty() &&
        sameExistingFile(options.logFile.c_str(), scriptFileNamed(options.script).c_str()))
        return usageError(err, "--log " + options.logFile +
                                   " is the script itself; the log would write into it");
    return std::nullopt;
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
            continue;
        }
        const Option option = optionOf(argument);
        const std::string_view name = option.name;
        const bool takesValue =
            name == "--check" || name == "--click" || name == "--type" || name == "--log";
        if (option.attached && !takesValue)
            return usageError(err, std::string(name) + " takes no value");
        if (name == "--") {
            optionsEnded = true;
        } else if (name == "--help" || name == "-h") {
            request.help = true;
        } else if (name == "--version" || name == "-V") {
            request.version = true;
        } else if (name == "--check") {
            request.check = true;
            if (option.attached && option.attached->empty())
                return usageError(err, "--check= needs a script");
            // The script is optional: what follows is taken for it unless it is an option.
            if (option.attached)
                request.checkFile = *option.attached;
            else if (i + 1 < argc && !isOption(argv[i + 1]))
                request.checkFile = argv[++i];
        } else if (name == "--all-or-nothing") {
            options.allOrNothing = true;
        } else if (name == "--trace") {
            options.trace = true;
        } else if (name == "--dry-run") {
            options.dryRun = true;
        } else if (name == "--headless") {
            options.headless = true;
        } else if (name == "--click") {
            const auto control = valueOf(option, i, argc, argv);
            if (!control || control->empty())
                return usageError(err, "--click needs the name of a control");
            options.actions.push_back({HeadlessAction::Kind::Click, std::string(*control), {}});
        } else if (name == "--type") {
            const std::string_view pair = valueOf(option, i, argc, argv).value_or("");
            const size_t equals = pair.find('=');
            if (equals == std::string_view::npos || equals == 0)
                return usageError(err, "--type needs NAME=TEXT");
            options.actions.push_back({HeadlessAction::Kind::Type,
                                       std::string(pair.substr(0, equals)),
                                       std::string(pair.substr(equals + 1))});
        } else if (name == "--log") {
            const auto file = valueOf(option, i, argc, argv);
            if (!file || file->empty())
                return usageError(err, "--log needs a file");
            options.logFile = *file;
        } else {
            return usageError(err, "unknown option '" + std::string(argument) + "'");
        }
    }
    return carryOut(request, out, err, options);
}

std::string programNameAndVersion() {
    return std::string(kProgram) + " " + INSTALLER_VERSION;
}

// A script named in the current folder must be there too: it is refused as one in another folder
// would be, which entering that folder finds missing.
bool enterScriptFolder(const LocalPath& script, TextSink& err) {
    const FileFacts facts = factsOf(script);
    // A name the system cannot look at (a loop of links, a folder on the way that may not be
    // searched) is said in the system's words: its name is not what is wrong with it.
    if (facts.kind != FileFacts::Kind::Missing && !facts.whyNot.empty()) {
        err << kProgram << ": " << utf8Name(script) << ": " << facts.whyNot << "\n";
        return false;
    }
    const bool folder = facts.kind == FileFacts::Kind::Folder;
    if (!folder && !namesTheScript(script)) {
        err << kProgram << ": " << utf8Name(script) << ": a script must be named " << kDefaultScript
            << "\n";
        return false;
    }
    const LocalPath where = folder ? script : folderOf(script);
    const std::string whyNot = where.empty() ? std::string() : enterFolder(where);
    if (!whyNot.empty()) {
        err << kProgram << ": " << utf8Name(where) << ": " << whyNot << "\n";
        return false;
    }
    return true;
}

} // namespace installer
