// The command line as every main() parses it: what runs, what prints and ends, and what is refused
// before anything runs.

#include "CommandLine.h"

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace installer::test {
namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
constexpr bool kNamesIgnoreCase = true;
#else
constexpr bool kNamesIgnoreCase = false;
#endif

struct Parsed {
    std::optional<int> status;
    RunOptions options;
    std::string out;
    std::string err;
};

Parsed parse(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "installer");
    std::vector<const char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    Parsed parsed;
    StringSink out, err;
    parsed.status =
        handleCommandLine(static_cast<int>(argv.size()), argv.data(), out, err, parsed.options);
    parsed.out = out.str();
    parsed.err = err.str();
    return parsed;
}

// Anything the program does not know ends it before a script runs: a typo must not run the
// install.ini that happens to lie in the current folder.
TEST(CommandLine, WhatDoesNotFitEndsWithTheUsage) {
    struct Case {
        std::vector<std::string> arguments;
        const char* says;
    };
    const Case cases[] = {
        {{"-x"}, "unknown option '-x'"},
        {{"--help=all"}, "--help takes no value"},
        {{"--log="}, "--log needs a file"},
        {{"--check="}, "--check= needs a script"},
        {{"--hlep"}, "unknown option '--hlep'"},
        {{"--trace", "--headless", "--Click", "ok"}, "unknown option '--Click'"},
        {{"--click"}, "--click needs the name of a control"},
        {{"--headless", "--click", ""}, "--click needs the name of a control"},
        {{"--headless", "--type", "folder"}, "--type needs NAME=TEXT"},
        {{"--headless", "--type", "=x"}, "--type needs NAME=TEXT"},
        {{"--headless", "--type"}, "--type needs NAME=TEXT"},
        {{"--log"}, "--log needs a file"},
        {{"--click", "ok"}, "add --headless"},
        {{"--type", "folder=/tmp"}, "add --headless"},
        {{"--dry-run"}, "--dry-run plans an unattended run: add --headless"},
        {{"--headless", "--dry-run", "--log=run.log"}, "--dry-run writes no file"},
        {{"--dry-run=yes"}, "--dry-run takes no value"},
        {{"a/install.ini", "b/install.ini"}, "one script at a time"},
        // --check reads one script, however the two are given.
        {{"--check", "a.ini", "extra"}, "--check reads one script: 'a.ini' and 'extra'"},
        {{"--check=a.ini", "extra"}, "--check reads one script: 'a.ini' and 'extra'"},
        {{"extra", "--check", "a.ini"}, "--check reads one script: 'a.ini' and 'extra'"},
        // An unknown option wins over --help that comes after it: nothing is half understood.
        {{"--hlep", "--help"}, "unknown option '--hlep'"},
    };
    for (const Case& c : cases) {
        const Parsed parsed = parse(c.arguments);
        const std::string what = ::testing::PrintToString(c.arguments);
        EXPECT_EQ(parsed.status, std::optional<int>(kUsageStatus)) << what;
        EXPECT_NE(parsed.err.find(c.says), std::string::npos) << what << "\n" << parsed.err;
        EXPECT_NE(parsed.err.find("Usage: "), std::string::npos) << what;
        EXPECT_EQ(parsed.out, "") << what;
    }
}

TEST(CommandLine, OptionsOfARun) {
    const Parsed parsed =
        parse({"--headless", "--type", "folder=C:\\Hry=nove", "--click", "next", "--log=run.log",
               "--click", "--finish", "--trace", "setup/install.ini"});
    ASSERT_EQ(parsed.status, std::nullopt) << parsed.err;
    const RunOptions& o = parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.trace);
    EXPECT_EQ(o.logFile, "run.log");
    EXPECT_EQ(o.script, "setup/install.ini");
    EXPECT_EQ(o.scriptArgument, 10);
    // In the order given; the text runs from the first '=' on, the value of --click is taken
    // whatever it looks like.
    ASSERT_EQ(o.actions.size(), 3u);
    EXPECT_EQ(o.actions[0].kind, HeadlessAction::Kind::Type);
    EXPECT_EQ(o.actions[0].control, "folder");
    EXPECT_EQ(o.actions[0].text, "C:\\Hry=nove");
    EXPECT_EQ(o.actions[1].kind, HeadlessAction::Kind::Click);
    EXPECT_EQ(o.actions[1].control, "next");
    EXPECT_EQ(o.actions[2].control, "--finish");

    // After "--" a name that starts like an option is the script's.
    const Parsed dashed = parse({"--", "-setup"});
    ASSERT_EQ(dashed.status, std::nullopt);
    EXPECT_EQ(dashed.options.script, "-setup");
    EXPECT_EQ(dashed.options.scriptArgument, 2);

    const Parsed plain = parse({});
    ASSERT_EQ(plain.status, std::nullopt);
    EXPECT_FALSE(plain.options.headless || plain.options.trace || plain.options.allOrNothing);
    EXPECT_EQ(plain.options.scriptArgument, 0);
    EXPECT_TRUE(parse({"--all-or-nothing"}).options.allOrNothing);
    EXPECT_FALSE(plain.options.dryRun);
    EXPECT_TRUE(parse({"--dry-run", "--headless", "--click", "ok"}).options.dryRun);

    // A value attached with '=' is the same value; only the first '=' parts it from the option.
    const Parsed attached =
        parse({"--headless", "--type=folder=a=b", "--click=next", "--log=run.log"});
    ASSERT_EQ(attached.status, std::nullopt) << attached.err;
    EXPECT_EQ(attached.options.logFile, "run.log");
    ASSERT_EQ(attached.options.actions.size(), 2u);
    EXPECT_EQ(attached.options.actions[0].control, "folder");
    EXPECT_EQ(attached.options.actions[0].text, "a=b");
    EXPECT_EQ(attached.options.actions[1].control, "next");
}

// A log written into the script would become commands of the next run: refused, under any name
// of the script, before anything is opened or written.
TEST(CommandLine, RefusesALogThatIsTheScript) {
    TemporaryFolder folder;
    fs::create_directory("setup");
    writeFile("install.ini", "t\r\n");
    writeFile("setup/install.ini", "t\r\n");
    const std::vector<std::vector<std::string>> cases = {
        {"--log", "install.ini"},
        {"--log", "./install.ini", "--headless"},
        {"--log", "setup/install.ini", "setup"},
        {"--log", "setup/../setup/install.ini", "setup/install.ini"},
    };
    for (const auto& arguments : cases) {
        const Parsed parsed = parse(arguments);
        const std::string what = ::testing::PrintToString(arguments);
        EXPECT_EQ(parsed.status, std::optional<int>(kUsageStatus)) << what;
        EXPECT_NE(parsed.err.find("is the script itself"), std::string::npos) << parsed.err;
    }
    EXPECT_EQ(readFile("install.ini"), "t\r\n");
    EXPECT_EQ(readFile("setup/install.ini"), "t\r\n");
    // Another file of that name is no script of this run.
    EXPECT_EQ(parse({"--log", "setup/install.ini"}).status, std::nullopt);
}

TEST(CommandLine, HelpVersionAndCheckPrintAndEnd) {
    for (const char* asked : {"--help", "-h"}) {
        const Parsed help = parse({"--headless", asked});
        EXPECT_EQ(help.status, std::optional<int>(0)) << asked;
        EXPECT_EQ(help.out.rfind("Usage: ", 0), 0u) << asked;
        for (const char* option : {"--headless", "--click NAME", "--type NAME=TEXT", "--log FILE"})
            EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    for (const char* asked : {"--version", "-V"}) {
        const Parsed version = parse({asked});
        EXPECT_EQ(version.status, std::optional<int>(0)) << asked;
        EXPECT_EQ(version.out, programNameAndVersion() + "\n") << asked;
    }

    TemporaryFolder folder;
    const char* faulty = "j \"nowhere\"\r\nt\r\np 4 \"int,n,1\"\r\n";
    writeFile("install.ini", faulty);
    fs::create_directory("setup");
    writeFile("setup/install.ini", faulty);
    // The script is found as a run finds it: install.ini here, the file named, or the one in the
    // folder named, after --check or anywhere on the line.
    struct Case {
        std::vector<std::string> arguments;
        const char* names;
    };
    const Case cases[] = {
        {{"--check"}, "install.ini:1:4: error"},
        {{"--check", "setup/install.ini"}, "setup/install.ini:1:4: error"},
        {{"--check", "setup"}, "setup/install.ini:1:4: error"},
        {{"--check=setup"}, "setup/install.ini:1:4: error"},
        {{"setup", "--check"}, "setup/install.ini:1:4: error"},
    };
    for (const Case& c : cases) {
        const Parsed check = parse(c.arguments);
        const std::string what = ::testing::PrintToString(c.arguments);
        EXPECT_EQ(check.status, std::optional<int>(1)) << what << check.err;
        EXPECT_EQ(check.out.rfind(c.names, 0), 0u) << what << "\n" << check.out;
    }
    // --check takes the file after it, so it is no second script.
    EXPECT_EQ(parse({"--check", "none.ini"}).status, std::optional<int>(2));
}

// The run is in the script's folder, whether the script or its folder was named.
TEST(CommandLine, EnteringTheScriptsFolder) {
    TemporaryFolder folder;
    fs::create_directories("setup/data");
    fs::create_directories("Other");
    writeFile("setup/install.ini", "t\r\n");
    writeFile("Other/Install.txt", "t\r\n");
#ifndef _WIN32
    fs::create_symlink("loop", "loop");
#endif
    const fs::path start = fs::current_path();
    struct Case {
        fs::path named;
        bool entered;
        fs::path folder; // where the run is, relative to the start
        const char* says;
    };
    const Case cases[] = {
        {"setup/install.ini", true, "setup", ""},
        {"setup", true, "setup", ""},
        {"setup/data", true, "setup/data", ""}, // the interpreter then says it holds no script
        {start / "setup" / "install.ini", true, "setup", ""},
        {"setup/install.ini.bak", false, ".", "a script must be named install.ini"},
        {"Other/Install.txt", false, ".", "a script must be named install.ini"},
        // Windows' names differ in case alone and still name the script; elsewhere they do not.
        {"setup/INSTALL.INI", kNamesIgnoreCase, kNamesIgnoreCase ? "setup" : ".",
         kNamesIgnoreCase ? "" : "a script must be named install.ini"},
        {"missing/install.ini", false, ".", "missing"},
#ifndef _WIN32
        // A name that cannot be looked at is said as the system says it, whatever it is called.
        {"loop", false, ".", "Too many levels of symbolic links"},
        {"loop/install.ini", false, ".", "Too many levels of symbolic links"},
#endif
    };
    for (const Case& c : cases) {
        fs::current_path(start);
        StringSink err;
        EXPECT_EQ(enterScriptFolder(c.named.native(), err), c.entered) << c.named;
        EXPECT_EQ(fs::current_path(), fs::canonical(start / c.folder)) << c.named;
        EXPECT_NE(err.str().find(c.says), std::string::npos) << c.named << ": " << err.str();
        EXPECT_EQ(err.str().empty(), c.entered) << c.named;
    }
    fs::current_path(start);
}

} // namespace
} // namespace installer::test
