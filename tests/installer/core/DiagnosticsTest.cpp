// The line a fault report writes to standard error: one line, whatever bytes the script holds.

#include "Diagnostics.h"

#include "Harness.h"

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
        EXPECT_EQ(faultLine(3, "p 6", c.cause), "install.ini, line 3: p 6: " + c.shown);
    }
}

// A fault in the second level's own bytes: the line end read as the digit is shown, not obeyed.
TEST(FaultLine, CommandCutShortByTheLineEndStaysOnOneLine) {
    Installer installer;
    installer.run("p\r\np 4 \"int,after,1\"\r\n");
    EXPECT_EQ(installer.log.str(),
              "install.ini, line 1: p \\n: a blank must follow the command letter\n");
}

} // namespace
} // namespace installer::test
