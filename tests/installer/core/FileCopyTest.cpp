// p6: copies that work byte for byte, and copies that fail with the line report and lose nothing.

#include "Harness.h"
#include "files/PosixFileCopy.h"
#include "ui/qt/LocalFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace installer::test {
namespace {

namespace fs = std::filesystem;

// Runs `p 6 "source,destination"` on its second line; true when it was reported as line 2.
bool copyIsReported(const std::string& source, const std::string& destination) {
    Installer installer;
    installer.run("~ copy\r\np 6 \"" + source + "," + destination +
                  "\"\r\np 4 \"int,after,1\"\r\n");
    return installer.platform.messages().size() == 1 &&
           installer.platform.messages()[0].text == lineErrorText(2) &&
           installer.platform.closed() && !installer.intVar("after");
}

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
    writeFile("data/\xc4\x8dten\xc3\xad.txt", "readme"); // "čtení.txt" in UTF-8
    Installer installer;
    installer.run("p 6 \"data\\\xe8ten\xed.txt,copy.txt\"");
    EXPECT_TRUE(installer.platform.messages().empty());
    EXPECT_EQ(readFile("copy.txt"), "readme");
}

TEST(LocalFileName, DecodesWindows1250AndSeparatesAtBackslashes) {
    EXPECT_EQ(localFileName("data\\\xe8ten\xed.txt").string(), "data/\xc4\x8dten\xc3\xad.txt");
    EXPECT_EQ(localFileName(std::string("a\0b", 3)), fs::path());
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
    fs::create_symlink(folder.path() / "source.bin", "soft.bin");
    for (const char* other :
         {"source.bin", "./source.bin", "sub\\..\\source.bin", "hard.bin", "soft.bin"}) {
        SCOPED_TRACE(other);
        EXPECT_TRUE(copyIsReported("source.bin", other));
        EXPECT_TRUE(readFile("source.bin") == content);
    }
    EXPECT_TRUE(copyIsReported("soft.bin", "source.bin"));
    EXPECT_TRUE(readFile("source.bin") == content);
}

TEST(CopyScriptFile, ReadOnlyDestinationIsReportedAndKept) {
    TemporaryFolder folder;
    writeFile("source.bin", "new");
    writeFile("destination.bin", "old");
    ::chmod("destination.bin", 0444);
    EXPECT_TRUE(inChildProcess({.unprivileged = true},
                               [] { return copyIsReported("source.bin", "destination.bin"); }));
    EXPECT_EQ(readFile("destination.bin"), "old");
    EXPECT_EQ(readFile("source.bin"), "new");
}

// A read-only source (say, on a CD) is only read, so it copies.
TEST(CopyScriptFile, CopiesAReadOnlySource) {
    TemporaryFolder folder;
    writeFile("source.bin", "content");
    ::chmod("source.bin", 0444);
    EXPECT_TRUE(inChildProcess({.unprivileged = true}, [] {
        Installer installer;
        installer.run("p 6 \"source.bin,destination.bin\"");
        return installer.platform.messages().empty() && readFile("destination.bin") == "content";
    }));
}

// A disk that fills up in the middle: reported, the source intact, the part written stays.
TEST(CopyScriptFile, FullDiskIsReportedAndTheSourceKept) {
    TemporaryFolder folder;
    const std::string content = patternBytes(3 << 20);
    writeFile("source.bin", content);
    EXPECT_TRUE(inChildProcess({.fileSizeLimit = 1 << 20},
                               [] { return copyIsReported("source.bin", "destination.bin"); }));
    EXPECT_TRUE(readFile("source.bin") == content);
    EXPECT_EQ(fs::file_size("destination.bin"), size_t{1} << 20);
    EXPECT_TRUE(readFile("destination.bin") == content.substr(0, 1 << 20));
}

TEST(CopyFileContents, ClosesBothFiles) {
    TemporaryFolder folder;
    writeFile("source.bin", "x");
    const auto openFiles = [] {
        return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
    };
    const auto before = openFiles();
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(copyFileContents("source.bin", "destination.bin"));
    EXPECT_EQ(openFiles(), before);
}

} // namespace
} // namespace installer::test
