// The unattended run: the script on the in-memory window, its boxes on standard error, its waits
// answered by clicks and typed texts from the command line, and the statuses a calling script
// tells the outcomes by.

#include "ui/headless/HeadlessRun.h"

#include "TestSupport.h"
#include "RunEnd.h"
#include "files/HostFiles.h"
#include "RunLog.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace installer::test {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string err;
};

HeadlessAction click(const std::string& control) {
    return {HeadlessAction::Kind::Click, control, {}};
}
HeadlessAction type(const std::string& control, const std::string& text) {
    return {HeadlessAction::Kind::Type, control, text};
}

// Runs install.ini of the current folder; texts from the command line are taken as script bytes.
Outcome runHeadless(const std::vector<HeadlessAction>& actions) {
    SystemFiles files;
    StringSink err;
    HeadlessRun run(
        files, localFileName, [](const std::string& text) { return text; }, actions, err);
    run.interpreter().setLog(err);
    Outcome outcome;
    outcome.status = run.run();
    outcome.err = err.str();
    return outcome;
}

// A form with an edit box, a bound button, a button bound to nothing and a bound button hidden
// after a1 showed it. The bound ones copy src.txt to the name typed into the box.
const char* const kForm = "o 1 \"folder,2,10,10,200,21,1,first.txt\"\r\n"
                          "o 1 \"next,1,10,40,75,25,1,Next\"\r\n"
                          "o 1 \"help,1,100,40,75,25,1,Help\"\r\n"
                          "o 1 \"secret,1,100,80,75,25,1,Secret\"\r\n"
                          "a 1 \"next,copy\"\r\n"
                          "a 1 \"secret,copy\"\r\n"
                          "o 1 \"secret,1,100,80,75,25,0,Secret\"\r\n"
                          "s\r\n"
                          "^copy\r\n"
                          "a 6 \"folder,target\"\r\n"
                          "p 6 \"src.txt,^target\"\r\n"
                          "t\r\n";

TEST(HeadlessRun, ClicksAndTextsAnswerTheWaitsOrEndTheRunWithAReason) {
    struct Case {
        const char* what;
        std::vector<HeadlessAction> actions;
        int status;
        std::vector<std::string> says; // each found on standard error
        const char* copiedTo;          // the file p6 made, if any
    };
    const Case cases[] = {
        {"a typed name, then the click",
         {type("folder", "typed.txt"), click("next")},
         0,
         {},
         "typed.txt"},
        {"the box's own text when nothing is typed", {click("next")}, 0, {}, "first.txt"},
        {"no click for the wait: the bound, visible controls are named",
         {},
         kNoClickLeftStatus,
         {"waits for a click and no --click is left", "could take --click next\n"},
         nullptr},
        {"a typed text alone answers no wait",
         {type("folder", "typed.txt")},
         kNoClickLeftStatus,
         {"no --click is left"},
         nullptr},
        {"a control that is not there",
         {click("nxt")},
         kUsageStatus,
         {"--click nxt: there is no such control", "could take --click next\n"},
         nullptr},
        {"a control bound to no label",
         {click("help")},
         kUsageStatus,
         {"--click help: the control is bound to no label"},
         nullptr},
        {"a hidden control, which no user could reach",
         {click("secret")},
         kUsageStatus,
         {"--click secret: the control is hidden"},
         nullptr},
        {"text typed into a button",
         {type("next", "x"), click("next")},
         kUsageStatus,
         {"--type next: the control is a button"},
         nullptr},
        {"text typed into a control that is not there",
         {type("fodler", "x"), click("next")},
         kUsageStatus,
         {"--type fodler: there is no such control"},
         nullptr},
        {"a click the script never asked for",
         {click("next"), click("next")},
         kUsageStatus,
         {"the script ended before --click next"},
         "first.txt"},
        {"a text typed after the last wait",
         {click("next"), type("folder", "late.txt")},
         kUsageStatus,
         {"the script ended before --type folder"},
         "first.txt"},
    };
    for (const Case& c : cases) {
        TemporaryFolder folder;
        writeFile("install.ini", kForm);
        writeFile("src.txt", "payload");
        const Outcome outcome = runHeadless(c.actions);
        EXPECT_EQ(outcome.status, c.status) << c.what << "\n" << outcome.err;
        for (const std::string& text : c.says)
            EXPECT_NE(outcome.err.find(text), std::string::npos) << c.what << "\n" << outcome.err;
        if (c.says.empty()) {
            EXPECT_EQ(outcome.err, "") << c.what;
        }
        // Only the visible, bound control is offered.
        const size_t offer = outcome.err.find("could take");
        if (offer != std::string::npos) {
            EXPECT_EQ(outcome.err.substr(offer), "could take --click next\n") << c.what;
        }
        std::vector<std::string> made;
        for (const auto& entry : fs::directory_iterator("."))
            if (entry.path().filename() != "install.ini" && entry.path().filename() != "src.txt")
                made.push_back(entry.path().filename().string());
        EXPECT_EQ(made,
                  c.copiedTo ? std::vector<std::string>{c.copiedTo} : std::vector<std::string>{})
            << c.what;
        if (c.copiedTo) {
            EXPECT_EQ(readFile(c.copiedTo), "payload") << c.what;
        }
    }
}

// Every box a windowed run would show is said on standard error and answered with OK; the status
// is that of the windowed program.
TEST(HeadlessRun, ReportsGoToStandardErrorAndAnsweredEndTheRun) {
    struct Case {
        const char* what;
        const char* script; // nullptr: no install.ini at all
        int status;
        std::vector<std::string> says;
        std::vector<HeadlessAction> actions = {};
    };
    const Case cases[] = {
        {"a fault report ends the run",
         "p 4 \"int,n,1\"\r\np 6 \"missing.txt,out.txt\"\r\nt\r\n",
         1,
         {"install.ini:2:6: error: p 6: cannot open \"missing.txt\"",
          "ERROR: Chyba v na\xC4\x8D\xC3\xADt\xC3\xA1n\xC3\xAD souboru "
          "install.ini na \xC5\x99\xC3\xA1"
          "dku 2 [OK]\n"}},
        {"no script", nullptr, 1, {"install.ini", "[OK]\n"}},
        {"an escaped error is said, and the script goes on behind it",
         "p 3 \"nothing.bmp,0,0\"\r\np 4 \"int,n,1\"\r\nt\r\n",
         1,
         {"installer: Cannot open file \"nothing.bmp\" [OK]\n"}},
        {"a script that ends without t ends the run", "p 4 \"int,n,1\"\r\n", 0, {}},
        {"a click that leads to no label is reported as the window reports it",
         "o 1 \"b,1,10,10,75,25,1,B\"\r\na 1 \"b,nowhere\"\r\ns\r\n",
         1,
         {"label nowhere, which does not exist", "ERROR: ", "[OK]\n"},
         {click("b")}},
    };
    for (const Case& c : cases) {
        TemporaryFolder folder;
        if (c.script)
            writeFile("install.ini", c.script);
        const Outcome outcome = runHeadless(c.actions);
        EXPECT_EQ(outcome.status, c.status) << c.what << "\n" << outcome.err;
        for (const std::string& text : c.says)
            EXPECT_NE(outcome.err.find(text), std::string::npos) << c.what << "\n" << outcome.err;
    }
}

// The example installation, clicked through into a folder of the test's: the copy lands where
// the typed folder says, and each wait takes the click meant for it.
TEST(HeadlessRun, TheExampleInstallsIntoATypedFolder) {
    TemporaryFolder folder;
    fs::copy(fs::path(INSTALLER_SOURCE_DIR) / "examples" / "installer", "example",
             fs::copy_options::recursive);
    fs::remove_all("example/target");
    fs::create_directories("chosen");
    const std::string chosen = fs::absolute("chosen").string();
    fs::current_path("example");
    const Outcome outcome = runHeadless({type("cil", chosen), click("dalsi"), click("dalsi")});
    fs::current_path("..");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    for (const char* file : {"ctime.txt", "pravidla.txt"})
        EXPECT_EQ(readFile(fs::path("chosen") / file),
                  readFile(fs::path("example") / "data" / file))
            << file;
    EXPECT_FALSE(fs::exists("example/target"));
}

// The log: what the trace says and every fault line, each with the time, appended run after run.
TEST(RunLog, AppendsTimestampedTraceAndFaultLines) {
    TemporaryFolder folder;
    writeFile("install.ini", "p 4 \"int,n,1\"\r\np 6 \"missing.txt,out.txt\"\r\n");
    writeFile("run.log", "an earlier line\n");
    for (int run = 0; run < 2; ++run) {
        StringSink err;
        RunLog log(err, "run.log", false);
        SystemFiles files;
        HeadlessRun headless(
            files, localFileName, [](const std::string& text) { return text; }, {}, log.faults());
        log.watch(headless.interpreter());
        log.noteStart();
        endRun(headless.interpreter(), headless.run(), log);
        // Without --trace the trace goes to the log alone; the fault line to both.
        EXPECT_EQ(err.str().find("p 4"), std::string::npos) << err.str();
        EXPECT_NE(err.str().find("install.ini:2:6: error: p 6: "), std::string::npos) << err.str();
    }
    const std::string text = readFile("run.log");
    const std::regex stamped(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z )");
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "an earlier line");
    std::vector<std::string> unstamped;
    while (std::getline(lines, line)) {
        std::smatch stamp;
        ASSERT_TRUE(std::regex_search(line, stamp, stamped)) << line;
        EXPECT_EQ(stamp.position(0), 0) << line;
        unstamped.push_back(stamp.suffix());
    }
    // Each run: its start, the trace, the copy as it starts and fails, the fault line, the report
    // the run said, its end.
    ASSERT_EQ(unstamped.size(), 16u) << text;
    for (int run = 0; run < 2; ++run) {
        const size_t first = static_cast<size_t>(run) * 8;
        EXPECT_EQ(unstamped[first], "start: " + programNameAndVersion() + ", script " +
                                        currentFolderUtf8() + "/install.ini");
        EXPECT_EQ(unstamped[first + 1], "install.ini:1:1: p 4 \"int,n,1\"");
        EXPECT_EQ(unstamped[first + 2], "copy: \"missing.txt\" -> \"out.txt\"");
        EXPECT_EQ(unstamped[first + 3], "copy failed after 0 bytes; \"out.txt\" is as it was");
        EXPECT_EQ(unstamped[first + 4], "install.ini:2:1: p 6 \"missing.txt,out.txt\"");
        EXPECT_EQ(unstamped[first + 5].rfind("install.ini:2:6: error: p 6: cannot open ", 0), 0u);
        EXPECT_EQ(unstamped[first + 6].rfind("ERROR: ", 0), 0u);
        EXPECT_EQ(unstamped[first + 7], "end: status 1");
    }
}

// What the user chose reaches the log: each click, with the texts the edit boxes held then, and
// each copy with its bytes; an all-or-nothing run that fails lists what it took back.
TEST(RunLog, RecordsClicksTypedTextsCopiesAndWhatWasUndone) {
    TemporaryFolder folder;
    writeFile("install.ini", "o 1 \"name,2,10,10,150,21,1,\"\r\n"
                             "o 1 \"go,1,10,40,75,25,1,Next\"\r\n"
                             "a 1 \"go,next\"\r\n"
                             "s\r\n"
                             "^next\r\n"
                             "p 6 \"src.txt,out.txt\"\r\n"
                             "p 6 \"src.txt,old.txt\"\r\n"
                             "j \"nowhere\"\r\n");
    writeFile("src.txt", "payload");
    writeFile("old.txt", "old");
    StringSink err;
    int status = 0;
    {
        RunLog log(err, "run.log", false);
        SystemFiles files;
        HeadlessRun headless(
            files, localFileName, [](const std::string& text) { return text; },
            {type("name", "Jan Nov\xe1k"), click("go")}, log.faults());
        headless.interpreter().setAllOrNothing();
        log.watch(headless.interpreter());
        status = endRun(headless.interpreter(), headless.run(), log);
    }
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(fs::exists("out.txt"));
    EXPECT_EQ(readFile("old.txt"), "old");
    const std::string text = readFile("run.log");
    size_t at = 0;
    for (const char* line : {"click: go\n", "text: name = \"Jan Nov\xc3\xa1k\"\n",
                             "copy: \"src.txt\" -> \"out.txt\"\n", "copied: 7 bytes to \"out.txt\"\n",
                             "copied: 7 bytes to \"old.txt\" (the original kept aside)\n",
                             "undone: put back \"old.txt\"\n", "undone: removed \"out.txt\"\n",
                             "end: status 1\n"}) {
        at = text.find(line, at);
        EXPECT_NE(at, std::string::npos) << "missing or out of order: " << line << "\n" << text;
    }
}

#ifndef _WIN32
// A FIFO nobody reads is no place to wait: said once, and the run goes on.
TEST(RunLog, AFifoWithoutAReaderIsSaidOnceAndTheRunGoesOn) {
    TemporaryFolder folder;
    ASSERT_EQ(::mkfifo("run.log", 0600), 0);
    StringSink err;
    RunLog log(err, "run.log", false);
    EXPECT_NE(err.str().find("the log run.log cannot be written"), std::string::npos) << err.str();
}
#endif

// A log that cannot be written is said once; the run goes on and does its work.
TEST(RunLog, AnUnwritableLogIsSaidOnceAndTheRunGoesOn) {
    TemporaryFolder folder;
    writeFile("install.ini", "p 6 \"src.txt,out.txt\"\r\np 4 \"int,n,1\"\r\nt\r\n");
    writeFile("src.txt", "payload");
    StringSink err;
    RunLog log(err, "no-such-folder/run.log", true);
    SystemFiles files;
    HeadlessRun headless(
        files, localFileName, [](const std::string& text) { return text; }, {}, log.faults());
    log.watch(headless.interpreter());
    log.noteStart();
    const int status = headless.run();
    log.noteEnd(status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readFile("out.txt"), "payload");
    const std::string said = err.str();
    const std::string complaint = "the log no-such-folder/run.log cannot be written";
    const size_t first = said.find(complaint);
    ASSERT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find("cannot be written", first + complaint.size()), std::string::npos) << said;
    // --trace still reaches standard error.
    EXPECT_NE(said.find("install.ini:2:1: p 4 \"int,n,1\""), std::string::npos) << said;
}

} // namespace
} // namespace installer::test
