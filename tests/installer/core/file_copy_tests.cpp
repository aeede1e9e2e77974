// p6 on every system: copies that work byte for byte, and copies that fail with the line report
// and lose nothing.

#include "TestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#ifdef __linux__
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace installer::test {
namespace {

namespace fs = std::filesystem;

constexpr int64_t kMiB = int64_t{1} << 20;
// The most one piece may move: what a slow disk still moves in well under a tenth of a second.
constexpr int64_t kLargestPiece = 8 * kMiB;

// File systems that share extents copy a whole file at once and report it as one piece.
bool folderClonesFiles() {
#ifdef __linux__
    writeFile("clone-probe", "x");
    const int in = ::open("clone-probe", O_RDONLY);
    const int out = ::open("clone-probe-copy", O_WRONLY | O_CREAT, 0600);
    const bool clones = ::ioctl(out, FICLONE, in) == 0;
    ::close(in);
    ::close(out);
    fs::remove("clone-probe");
    fs::remove("clone-probe-copy");
    return clones;
#else
    return false;
#endif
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

// Each piece is heard as it arrives, so a long copy counts as work and can be stopped between two
// pieces; every byte is heard exactly once.
TEST(CopyProgress, HearsEveryPieceAndThePiecesAddUpToTheSize) {
    TemporaryFolder folder;
    const bool clones = folderClonesFiles();
    for (const int64_t size : {int64_t{0}, int64_t{5000}, 20 * kMiB + 3}) {
        SCOPED_TRACE(size);
        writeFile("source.bin", patternBytes(size_t(size)));
        SystemFiles files;
        PieceRecorder progress;
        EXPECT_EQ(files.copyFile("source.bin", "destination.bin", progress), CopyResult::Copied);
        EXPECT_EQ(progress.total(), size);
        EXPECT_TRUE(readFile("destination.bin") == patternBytes(size_t(size)));
        if (clones)
            continue;
        EXPECT_LE(progress.largest(), kLargestPiece);
        EXPECT_TRUE(std::none_of(progress.pieces.begin(), progress.pieces.end(),
                                 [](int64_t piece) { return piece <= 0; }));
    }
}

// A copy stopped after its first piece leaves the destination as it was (no file where there was
// none) and nothing beside it, and moves nothing more; the source stays as it was.
TEST(CopyProgress, StoppedCopyLeavesTheDestinationAsItWas) {
    TemporaryFolder folder;
    for (const int64_t size : {int64_t{5000}, 20 * kMiB + 3}) {
        const std::string content = patternBytes(size_t(size));
        writeFile("source.bin", content);
        for (const bool existed : {false, true}) {
            SCOPED_TRACE(std::to_string(size) + (existed ? " onto an existing file" : ""));
            if (existed)
                writeFile("destination.bin", "old content");
            const auto before = entriesOf();
            SystemFiles files;
            PieceRecorder progress(1);
            EXPECT_EQ(files.copyFile("source.bin", "destination.bin", progress),
                      CopyResult::Stopped);
            EXPECT_EQ(progress.pieces.size(), 1u);
            EXPECT_EQ(entriesOf(), before);
            if (existed) {
                EXPECT_EQ(readFile("destination.bin"), "old content");
            }
            EXPECT_TRUE(readFile("source.bin") == content);
            fs::remove("destination.bin");
        }
    }
}

// An all-or-nothing run's copy can be taken back, the last first: a file copied twice ends as it
// was before the first copy, a new one goes; a run that goes through removes the originals kept.
TEST(CopyUndo, TakesCopiesBackInReverseOrderOrLetsTheOriginalsGo) {
    TemporaryFolder folder;
    writeFile("first.bin", patternBytes(5000));
    writeFile("second.bin", "second");
    for (const bool undo : {true, false}) {
        SCOPED_TRACE(undo ? "undone" : "kept");
        writeFile("old.txt", "old");
        SystemFiles files;
        PieceRecorder progress;
        std::vector<std::unique_ptr<CopyUndo>> copies(3);
        EXPECT_EQ(files.copyFile("first.bin", "old.txt", progress, &copies[0]), CopyResult::Copied);
        EXPECT_EQ(files.copyFile("second.bin", "old.txt", progress, &copies[1]),
                  CopyResult::Copied);
        EXPECT_EQ(files.copyFile("first.bin", "new.bin", progress, &copies[2]), CopyResult::Copied);
        EXPECT_EQ(readFile("old.txt"), "second");
        EXPECT_TRUE(copies[0]->replacedAFile());
        EXPECT_FALSE(copies[2]->replacedAFile());
        for (size_t i = copies.size(); i-- > 0;)
            EXPECT_EQ(undo ? copies[i]->undo() : copies[i]->forget(), "");
        const std::vector<std::string> left =
            undo ? std::vector<std::string>{"first.bin", "old.txt", "second.bin"}
                 : std::vector<std::string>{"first.bin", "new.bin", "old.txt", "second.bin"};
        EXPECT_EQ(entriesOf(), left);
        EXPECT_EQ(readFile("old.txt"), undo ? "old" : "second");
        fs::remove("new.bin");
    }
}

// The user closes the window while a loop copies a big file: the copy stops at its next piece,
// its file is removed, and nothing after it runs.
TEST(CopyScriptFile, ClosedWindowStopsTheCopyInProgress) {
    TemporaryFolder folder;
    writeFile("big.bin", patternBytes(size_t(20 * kMiB)));
    Installer installer;
    installer.platform.closeAtEventsCall = 2;
    installer.run("p 4 \"int,n,0\"\r\n"
                  "^loop\r\n"
                  "p 6 \"big.bin,out.bin\"\r\n"
                  "a 3 \"n,^n,1\"\r\n"
                  "j \"loop\"\r\n");
    EXPECT_FALSE(fs::exists("out.bin"));
    EXPECT_EQ(installer.intVar("n"), 0);
    EXPECT_TRUE(installer.platform.messages().empty());
    EXPECT_TRUE(installer.log.str().empty());
}

} // namespace
} // namespace installer::test
