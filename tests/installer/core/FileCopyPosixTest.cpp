// p6 on POSIX systems: local names, permissions, a full disk and open files, checked in processes
// of their own where a user or a limit must differ.

#include "ChildProcess.h"
#include "Harness.h"
#include "files/PosixFileCopy.h"
#include "ui/qt/LocalFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace installer::test {
namespace {

namespace fs = std::filesystem;

TEST(LocalFileName, DecodesWindows1250AndSeparatesAtBackslashes) {
    EXPECT_EQ(localFileName("data\\\xe8ten\xed.txt").string(), "data/\xc4\x8dten\xc3\xad.txt");
    EXPECT_EQ(localFileName(std::string("a\0b", 3)), fs::path());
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
