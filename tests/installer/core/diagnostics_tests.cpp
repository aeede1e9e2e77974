// The line a fault report writes to standard error and to the log: one line, whatever bytes the
// script holds, naming the place in the file that --check names for the same fault.

#include "Diagnostics.h"

#include "TestSupport.h"
#include "check/CheckFile.h"

#include <gtest/gtest.h>

namespace installer::test {
namespace {

using namespace std::string_literals;

TEST(FaultLine, ShowsControlBytesEscapedAndTheRestAsItIs) {
    struct Case {
        Bytes cause;
        std::string shown;
    };
    const Case cases[] = {
        {"cannot create \"a\0b\": why"s, "cannot create \"a\\x00b\": why"},
        {"line\r\nend\ttab", "line\\r\\nend\\ttab"},
        {"\x01\x1b\x1f\x7f", "\\x01\\x1b\\x1f\\x7f"},
        {"target\\x.txt \xe8ten\xed", "target\\x.txt \xc4\x8dten\xc3\xad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(faultLine({3, 1}, "p 6", c.cause), "install.ini:3:1: error: p 6: " + c.shown);
    }
}

// A fault in the second level's own bytes: the line end read as the digit is shown, not obeyed.
TEST(FaultLine, CommandCutShortByTheLineEndStaysOnOneLine) {
    Installer installer;
    installer.run("p\r\np 4 \"int,after,1\"\r\n");
    EXPECT_EQ(installer.log.str(),
              "install.ini:1:1: error: p \\n: a blank must follow the command letter\n");
}

// Lines end with their line feed; a lone carriage return ends none. The script's blocks are 8192
// bytes, and a line may run across two of them.
TEST(PlaceOf, CountsLineFeedsAcrossTheScriptsBlocks) {
    const std::string longLine = "~" + std::string(9000, 'x') + "\r\n";
    const auto script = scriptFromBytes("ab\r\ncd\rx\n" + longLine + "end");
    struct Case {
        int32_t position;
        ScriptPlace place;
    };
    const int32_t longStart = 10, endStart = longStart + static_cast<int32_t>(longLine.size());
    const Case cases[] = {
        {0, {1, 1}},         {1, {1, 1}},
        {4, {1, 4}},         {5, {2, 1}},
        {8, {2, 4}},         {9, {2, 5}},
        {longStart, {3, 1}}, {8193, {3, 8193 - longStart + 1}},
        {endStart, {4, 1}},  {endStart + 3, {4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(placeOf(*script, c.position), c.place);
    }
}

// What a run wrote to standard error before ": error: ", and the number its box showed.
struct RunFault {
    std::string place;
    std::string line;
    std::string boxText;
};

RunFault runToTheFault(const std::string& script, const std::vector<Bytes>& clicks) {
    Installer installer;
    installer.interpreter.start();
    installer.platform.tick(64);
    for (const Bytes& control : clicks) {
        installer.platform.click(installer.control(control));
        installer.platform.tick(64);
    }
    EXPECT_EQ(installer.platform.messages().size(), 1u) << script;
    const std::string& log = installer.log.str();
    const size_t error = log.find(": error: ");
    if (error == std::string::npos || installer.platform.messages().empty())
        return {log, "", ""};
    return {log.substr(0, error), log.substr(error), installer.platform.messages()[0].text};
}

// Authors read the run's fault line beside --check's findings: for a fault that --check sees,
// both name the same FILE:LINE:COLUMN, physical lines after jumps and clicks included, and the
// box names that line.
TEST(FaultPlace, RunAndCheckNameTheSamePlace) {
    struct Case {
        const char* what;
        std::string script;
        std::string place; // where both must point
        std::vector<Bytes> clicks = {};
    };
    const Case cases[] = {
        {"a jump to a missing label after a loop",
         "~ Instalace\r\np 4 \"str,s,\"\r\n^znovu\r\na 2 \"s,^s,x\"\r\ni \"^s,xxx,dal,znovu\"\r\n"
         "^dal\r\nj \"konce\"\r\n^konec\r\nt\r\n",
         "install.ini:7:4"},
        {"a missing variable deleted after a backward jump",
         "p 4 \"str,s,\"\r\n^loop\r\na 2 \"s,^s,x\"\r\ni \"^s,xx,done,loop\"\r\n^done\r\n"
         "p 5 \"int,missing\"\r\n",
         "install.ini:6:10"},
        {"a kind after a click moved the script",
         "o 1 \"b,1,0,0,9,9,1,x\"\r\na 1 \"b,dal\"\r\ns\r\n~ never read\r\n^dal\r\n"
         "p 4 \"Int,x,1\"\r\n",
         "install.ini:6:6",
         {"b"}},
        {"a reference on the line after its command's letter",
         "p 4 \"str,a,1\"\r\na 2 \"t,x\r\n,^missing\"\r\n", "install.ini:3:2"},
        {"a letter without its blank", "p 4 \"int,a,1\"\r\np1 \"640,480\"\r\n", "install.ini:2:1"},
        {"the end of the file inside a list", "~\r\np 4 \"int,n,5", "install.ini:2:1"},
        {"a list that opens without its blank", "j\"start\"\r\n^start\r\n", "install.ini:1:2"},
        {"a visible flag of two digits", "o 1 \"b,1,0,0,9,9,12,x\"\r\n", "install.ini:1:18"},
        {"a control type that is none", "o 1 \"b,3,0,0,9,9,1,x\"\r\n", "install.ini:1:8"},
        {"a branch on written texts to a missing label", "i \"a,b,yes,no\"\r\n^yes\r\n",
         "install.ini:1:12"},
        {"a control that was never made", "~\r\no 2 \"nic\"\r\n", "install.ini:2:6"},
        {"a copy onto itself", "p 6 \"source.bin,source.bin\"\r\n", "install.ini:1:6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryFolder folder;
        writeFile("install.ini", c.script);
        writeFile("source.bin", "data");

        const RunFault run = runToTheFault(c.script, c.clicks);
        EXPECT_EQ(run.place, c.place) << run.line;
        EXPECT_EQ(run.boxText, lineErrorText(std::stoi(c.place.substr(c.place.find(':') + 1))));

        // --check run in the same folder, the script named as the run names it.
        StringSink out, err;
        EXPECT_EQ(checkScriptFile("install.ini", out, err), kCheckFoundErrors);
        EXPECT_NE(("\n" + out.str()).find("\n" + c.place + ": error: "), std::string::npos)
            << out.str();
    }
}

} // namespace
} // namespace installer::test
