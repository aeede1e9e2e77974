// Loading install.ini and reading it through the cursor.

#include "Harness.h"
#include "script/Texts.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace installer::test {
namespace {

struct LoadedScript {
    int blocks = 0;
    std::vector<int32_t> counts;
};

// Follows the chain from the first block through `next`, so an empty block at the end shows up as
// a count of 0.
LoadedScript blocksOf(const TForm1& form) {
    LoadedScript result;
    for (const ScriptBlock* block = &form.script()->firstBlock(); block;
         block = block->next.get()) {
        ++result.blocks;
        result.counts.push_back(block->count);
    }
    return result;
}

TEST(LoadScript, FillsBlocksOf8192BytesAndLinksAnEmptyOneAfterAFullOne) {
    // 10000 bytes leave 10000 - 8192 = 1808 for the second block; 16384 fill two blocks exactly,
    // so a third one with count 0 follows. An empty file still has its one block.
    const struct {
        size_t size;
        std::vector<int32_t> counts;
    } cases[] = {{0, {0}}, {8192, {8192, 0}}, {10000, {8192, 1808}}, {16384, {8192, 8192, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        TemporaryFolder folder;
        writeFile("install.ini", std::string(c.size, ' '));
        Installer installer;
        installer.form.FormCreate();
        ASSERT_TRUE(installer.form.scriptLoaded());
        EXPECT_EQ(blocksOf(installer.form).counts, c.counts);
        // The window is moved to the corner before anything else is asked of the platform.
        EXPECT_EQ(installer.platform.calls().front(), "setLeft 0");
        EXPECT_EQ(installer.platform.calls()[1], "setTop 0");
    }
}

// Everything after the first block runs too.
TEST(LoadScript, RunsCommandsBeyondTheFirstBlock) {
    TemporaryFolder folder;
    // The first line takes 1 + 9000 + 2 = 9003 bytes, so the command starts at byte 9004, well
    // inside the second block. The two line feeds bring the line number from 1 to 3.
    writeFile("install.ini", "~" + std::string(9000, 'x') + "\r\np 4 \"int,far,1\"\r\n");
    Installer installer;
    installer.form.FormCreate();
    installer.platform.tick();
    EXPECT_EQ(installer.intVar("far"), 1);
    EXPECT_EQ(installer.form.lineNo(), 3);
}

TEST(LoadScript, ReportsAMissingOrUnreadableScriptAndCloses) {
    const auto missing = [] {};
    const auto directory = [] { std::filesystem::create_directory("install.ini"); };
    // The folder must exist before `prepare` runs, because the directory is created under a
    // relative name. A directory called install.ini is there but cannot be read as a file.
    for (const auto& prepare : {std::function<void()>(missing), std::function<void()>(directory)}) {
        TemporaryFolder folder;
        prepare();
        Installer installer;
        installer.form.FormCreate();
        // Several ticks show that the message is not repeated.
        installer.platform.tick(3);
        EXPECT_FALSE(installer.form.scriptLoaded());
        ASSERT_EQ(installer.platform.messages().size(), 1u);
        EXPECT_EQ(installer.platform.messages()[0].text, texts::kScriptMissing);
        EXPECT_EQ(installer.platform.messages()[0].caption, "ERROR");
        EXPECT_EQ(installer.platform.messages()[0].icon, MessageIcon::None);
        EXPECT_TRUE(installer.platform.closed());
    }
}

// Nothing is ever written to the script, so a read-only one runs like any other. Checked by a user
// without the right to write it (root may write anything).
TEST(LoadScript, RunsAReadOnlyScript) {
    TemporaryFolder folder;
    writeFile("install.ini", "p 4 \"int,a,1\"");
    ::chmod("install.ini", 0444);
    // The result travels back as a bool, since a failed EXPECT inside the child would be recorded
    // only in the child's memory.
    const bool ran = inChildProcess({.unprivileged = true}, [] {
        Installer installer;
        installer.form.FormCreate();
        installer.platform.tick();
        return installer.intVar("a") == 1 && installer.platform.messages().empty();
    });
    EXPECT_TRUE(ran);
}

TEST(ReadChar, AtTheEndKeepsTheCallersByteAndThePosition) {
    Installer installer;
    // Positions count from 1, so after both bytes are read the cursor stands at 3 and stays there
    // however often it is read again.
    installer.form.FormCreateFromBytes("ab");
    char ch = 0;
    installer.form.ReadChar(ch);
    installer.form.ReadChar(ch);
    EXPECT_EQ(ch, 'b');
    for (int i = 0; i < 3; ++i) {
        // Set anew in each round, so a read that stored anything at the end would show.
        ch = 'z';
        installer.form.ReadChar(ch);
        EXPECT_EQ(ch, 'z');
        EXPECT_TRUE(installer.form.atEnd());
        EXPECT_EQ(installer.form.readPos(), 3);
    }
}

TEST(SkipLine, ConsumesTheLineFeedAndCountsALineAlsoAtTheEnd) {
    Installer installer;
    // The first skip passes the line feed, so the next read gives 'x'. The second finds no line
    // feed and stops at the end, yet still raises the line number from 2 to 3.
    installer.form.FormCreateFromBytes("abc\r\nxyz");
    installer.form.SkipLine();
    EXPECT_EQ(installer.form.lineNo(), 2);
    char ch = 0;
    installer.form.ReadChar(ch);
    EXPECT_EQ(ch, 'x');
    installer.form.SkipLine();
    EXPECT_EQ(installer.form.lineNo(), 3);
    EXPECT_TRUE(installer.form.atEnd());
}

TEST(ReportLineError, ShowsTheCzechTextWithTheNumberAndClosesOnce) {
    Installer installer;
    installer.form.FormCreateFromBytes("");
    installer.form.ReportLineError(12);
    // The second report adds no message: the one shown keeps the number 12.
    installer.form.ReportLineError(13);
    ASSERT_EQ(installer.platform.messages().size(), 1u);
    // The text is compared as Windows-1250 bytes. The literal is split before "dku" because 'd' is
    // a hex digit and would be taken into the escape \xe1.
    EXPECT_EQ(installer.platform.messages()[0].text,
              "Chyba v na\xe8\xedt\xe1n\xed souboru install.ini na \xf8\xe1"
              "dku 12");
    EXPECT_TRUE(installer.platform.closed());
}

} // namespace
} // namespace installer::test

namespace installer::test {
namespace {

// The label search reads the first 2048 bytes: a caret there is found, one byte later it is not.
TEST(JumpToLabel, FindsACaretAtByte2048ButNotAt2049) {
    for (const auto& [caret, found] : {std::pair{2048, true}, std::pair{2049, false}}) {
        SCOPED_TRACE(caret);
        // One tilde, caret - 4 letters and the line end make caret - 1 bytes, which puts the '^'
        // exactly at byte `caret`.
        const std::string script = "~" + std::string(size_t(caret - 4), 'x') + "\r\n^l\r\n";
        Installer installer;
        installer.form.FormCreateFromBytes(script);
        installer.form.JumpToLabel("l");
        EXPECT_EQ(installer.form.failed(), !found);
        // A found label leaves the cursor behind its whole line of four bytes, at 2048 + 4 = 2052;
        // a failed search leaves it at the start, 1.
        EXPECT_EQ(installer.form.readPos(), found ? caret + 4 : 1);
    }
}

} // namespace
} // namespace installer::test
