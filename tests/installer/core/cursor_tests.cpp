// Loading install.ini and reading it through the cursor.

#include "TestSupport.h"
#include "script/Texts.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

#ifndef _WIN32
#include "ChildProcess.h"

#include <sys/stat.h>
#endif

namespace installer::test {
namespace {

struct LoadedScript {
    int blocks = 0;
    std::vector<int32_t> counts;
};

LoadedScript blocksOf(const Interpreter& interpreter) {
    LoadedScript result;
    for (const ScriptBlock* block = &interpreter.cursor().script()->firstBlock(); block;
         block = block->next.get()) {
        ++result.blocks;
        result.counts.push_back(block->count);
    }
    return result;
}

// Fills blocks of 8192 bytes and links an empty one after a full one.
TEST(LoadScript, FillsBlocksOf8192Bytes) {
    const struct {
        size_t size;
        std::vector<int32_t> counts;
    } cases[] = {{0, {0}}, {8192, {8192, 0}}, {10000, {8192, 1808}}, {16384, {8192, 8192, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        TemporaryFolder folder;
        writeFile("install.ini", std::string(c.size, ' '));
        Installer installer;
        installer.interpreter.start();
        ASSERT_TRUE(installer.interpreter.scriptLoaded());
        EXPECT_EQ(blocksOf(installer.interpreter).counts, c.counts);
        EXPECT_EQ(installer.platform.calls().front(), "setLeft 0");
        EXPECT_EQ(installer.platform.calls()[1], "setTop 0");
    }
}

// Everything after the first block runs too.
TEST(LoadScript, RunsCommandsBeyondTheFirstBlock) {
    TemporaryFolder folder;
    writeFile("install.ini", "~" + std::string(9000, 'x') + "\r\np 4 \"int,far,1\"\r\n");
    Installer installer;
    installer.interpreter.start();
    installer.platform.tick();
    EXPECT_EQ(installer.intVar("far"), 1);
}

// Special files are not read at all: a FIFO would block before any window, /dev/zero never ends.
TEST(LoadScript, ReportsAMissingOrUnreadableScriptAndCloses) {
    std::vector<std::function<void()>> preparations = {
        [] {}, // missing
        [] { std::filesystem::create_directory("install.ini"); },
    };
#ifndef _WIN32
    preparations.push_back([] { ::mkfifo("install.ini", 0644); });
    preparations.push_back([] { std::filesystem::create_symlink("/dev/zero", "install.ini"); });
#endif
    for (const auto& prepare : preparations) {
        TemporaryFolder folder;
        prepare();
        Installer installer;
        installer.interpreter.start();
        installer.platform.tick(3);
        EXPECT_FALSE(installer.interpreter.scriptLoaded());
        ASSERT_EQ(installer.platform.messages().size(), 1u);
        EXPECT_EQ(installer.platform.messages()[0].text, texts::kScriptMissing);
        EXPECT_EQ(installer.platform.messages()[0].caption, "ERROR");
        EXPECT_EQ(installer.platform.messages()[0].icon, MessageIcon::None);
        EXPECT_TRUE(installer.platform.closed());
        EXPECT_TRUE(installer.interpreter.anyReportShown());
        EXPECT_EQ(installer.log.str().rfind("install.ini: ", 0), 0u) << installer.log.str();
    }
}

#ifndef _WIN32 // another user, and a file mode, are POSIX notions
// Nothing is ever written to the script, so a read-only one runs like any other. Checked by a user
// without the right to write it (root may write anything).
TEST(LoadScript, RunsAReadOnlyScript) {
    TemporaryFolder folder;
    writeFile("install.ini", "p 4 \"int,a,1\"");
    ::chmod("install.ini", 0444);
    const bool ran = inChildProcess({.unprivileged = true}, [] {
        Installer installer;
        installer.interpreter.start();
        installer.platform.tick();
        return installer.intVar("a") == 1 && installer.platform.messages().empty();
    });
    EXPECT_TRUE(ran);
}
#endif

Cursor cursorOver(std::string_view script) {
    Cursor cursor;
    cursor.load(scriptFromBytes(script));
    return cursor;
}

TEST(ReadChar, AtTheEndKeepsTheCallersByteAndThePosition) {
    Cursor cursor = cursorOver("ab");
    char ch = 0;
    cursor.ReadChar(ch);
    cursor.ReadChar(ch);
    EXPECT_EQ(ch, 'b');
    for (int i = 0; i < 3; ++i) {
        ch = 'z';
        cursor.ReadChar(ch);
        EXPECT_EQ(ch, 'z');
        EXPECT_TRUE(cursor.atEnd());
        EXPECT_EQ(cursor.readPos(), 3);
    }
}

// Consumes the line feed, and stops at the end of a last line without one.
TEST(SkipLine, ConsumesTheLineFeedOrStopsAtTheEnd) {
    Cursor cursor = cursorOver("abc\r\nxyz");
    cursor.SkipLine();
    EXPECT_EQ(cursor.readPos(), 6);
    char ch = 0;
    cursor.ReadChar(ch);
    EXPECT_EQ(ch, 'x');
    cursor.SkipLine();
    EXPECT_TRUE(cursor.atEnd());
}

// Skipping a line a block at a time ends where reading it byte by byte ends, with as much work
// noted: lines that end in another block, on a block's last byte, at the script's end without a
// line feed, and a cursor that goes back to an earlier block first.
TEST(SkipLine, EndsWhereReadingByteByByteEnds) {
    constexpr int kBlock = ScriptBlock::kSize;
    std::string script(3 * kBlock + 100, 'x');
    script[10] = '\n';
    script[kBlock - 1] = '\n';     // the last byte of the first block
    script[2 * kBlock + 5] = '\n'; // a line across the whole second block
    const int32_t starts[] = {1,
                              5,
                              11,
                              12,
                              kBlock,
                              kBlock + 1,
                              kBlock + 7,
                              2 * kBlock + 6,
                              3 * kBlock + 99,
                              3 * kBlock + 100,
                              3 * kBlock + 101};
    for (const int32_t start : starts) {
        SCOPED_TRACE(start);
        Cursor skipped = cursorOver(script);
        Cursor read = cursorOver(script);
        skipped.resumeAt(3 * kBlock); // a later block read first: the skip must find its own
        char ch = 0;
        skipped.ReadChar(ch);
        read.ReadChar(ch);
        skipped.resumeAt(start);
        read.resumeAt(start);
        skipped.SkipLine();
        do {
            read.ReadChar(ch);
        } while (!read.atEnd() && ch != '\n');
        EXPECT_EQ(skipped.readPos(), read.readPos());
        EXPECT_EQ(skipped.atEnd(), read.atEnd());
        EXPECT_EQ(skipped.workDone(), read.workDone());
    }
}

// A click that jumps to a missing label after the report would be a second fault: still one box.
TEST(ReportLineError, ShowsTheCzechTextWithTheNumberAndClosesOnce) {
    Installer installer;
    std::string script = "o 1 \"b,1,0,0,1,1,1,b\"\r\na 1 \"b,nowhere\"\r\n";
    for (int line = 3; line < 12; ++line)
        script += "~\r\n";
    installer.run(script + "j \"missing\"\r\n");
    installer.platform.click(installer.control("b"));
    installer.platform.deliverTick();
    ASSERT_EQ(installer.platform.messages().size(), 1u);
    EXPECT_EQ(installer.platform.messages()[0].text,
              "Chyba v na\xe8\xedt\xe1n\xed souboru install.ini na \xf8\xe1"
              "dku 12");
    EXPECT_TRUE(installer.platform.closed());
}

// The label search reads the first 2048 bytes: a caret there is found, one byte later it is not.
TEST(JumpToLabel, FindsACaretAtByte2048ButNotAt2049) {
    for (const auto& [caret, found] : {std::pair{2048, true}, std::pair{2049, false}}) {
        SCOPED_TRACE(caret);
        const std::string script = "~" + std::string(size_t(caret - 4), 'x') + "\r\n^l\r\n";
        Cursor cursor = cursorOver(script);
        EXPECT_EQ(cursor.JumpToLabel("l"), found);
        EXPECT_EQ(cursor.readPos(), found ? caret + 4 : 1);
    }
}

} // namespace
} // namespace installer::test
