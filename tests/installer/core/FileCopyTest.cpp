// p6 on every system: copies that work byte for byte, and copies that fail with the line report
// and lose nothing.

#include "Harness.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace installer::test {
namespace {

namespace fs = std::filesystem;

TEST(CopyScriptFile, CopiesExactBytesAcrossPiecesAndEmptyFiles) {
    TemporaryFolder folder;
    for (size_t size : {size_t{0}, size_t{5000}, size_t{3} << 20}) {
        SCOPED_TRACE(size);
        writeFile("source.bin", patternBytes(size));
        writeFile("destination.bin", "old content that is longer than nothing");
        Installer installer;
        installer.run("p 6 \"source.bin,destination.bin\"");
        EXPECT_TRUE(installer.platform.messages().empty());
        EXPECT_TRUE(readFile("destination.bin") == patternBytes(size));
    }
}

TEST(CopyScriptFile, TakesWindowsNamesWithBackslashesAndCzechLetters) {
    TemporaryFolder folder;
    fs::create_directory("data");
    writeFile(fs::path(u8"data/\u010dten\u00ed.txt"), "readme");
    Installer installer;
    installer.run("p 6 \"data\\\xe8ten\xed.txt,copy.txt\"");
    EXPECT_TRUE(installer.platform.messages().empty());
    EXPECT_EQ(readFile("copy.txt"), "readme");
}

TEST(CopyScriptFile, MissingSourceOrFolderIsReportedAndCreatesNothing) {
    TemporaryFolder folder;
    writeFile("source.bin", "data");
    EXPECT_TRUE(copyIsReported("missing.bin", "destination.bin"));
    EXPECT_FALSE(fs::exists("destination.bin"));
    EXPECT_TRUE(copyIsReported("source.bin", "no-folder\\destination.bin"));
    EXPECT_TRUE(copyIsReported(".", "destination.bin")); // a folder is no file to copy
    EXPECT_FALSE(fs::exists("destination.bin"));
    EXPECT_TRUE(copyIsReported("source.bin", ""));
}

// The same file under another name must survive: it would be emptied before the first read.
TEST(CopyScriptFile, RefusesTheSourceItselfUnderAnyName) {
    TemporaryFolder folder;
    const std::string content = patternBytes(5000);
    writeFile("source.bin", content);
    fs::create_directory("sub");
    fs::create_hard_link("source.bin", "hard.bin");
    std::vector<std::string> others = {"source.bin", "./source.bin", "sub\\..\\source.bin",
                                       "hard.bin"};
#ifndef _WIN32 // symbolic links need a privilege on Windows
    fs::create_symlink(folder.path() / "source.bin", "soft.bin");
    others.push_back("soft.bin");
#endif
    for (const std::string& other : others) {
        SCOPED_TRACE(other);
        EXPECT_TRUE(copyIsReported("source.bin", other));
        EXPECT_TRUE(readFile("source.bin") == content);
    }
#ifndef _WIN32
    EXPECT_TRUE(copyIsReported("soft.bin", "source.bin"));
    EXPECT_TRUE(readFile("source.bin") == content);
#endif
}

} // namespace
} // namespace installer::test
