// p6 on POSIX systems: local names, permissions, a full disk and open files, checked in processes
// of their own where a user or a limit must differ.

#include "ChildProcess.h"
#include "TestSupport.h"
#include "files/PosixFileCopy.h"
#include "ui/qt/LocalFiles.h"

#include <fstream>
#include <gtest/gtest.h>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace installer::test {
namespace {

namespace fs = std::filesystem;

mode_t permissionBits(const char* path) {
    struct stat info {};
    ::stat(path, &info);
    return info.st_mode & 07777;
}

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

// A write that fails in the middle (here the process's file size limit, a real fault of the
// system's own that needs no privilege): reported, the source intact, the destination as it was,
// or none where there was none, and nothing left beside them.
TEST(CopyScriptFile, WriteFaultIsReportedAndLosesNothing) {
    TemporaryFolder folder;
    const std::string content = patternBytes(3 << 20);
    writeFile("source.bin", content);
    const std::string old = patternBytes(300000).substr(7);
    for (const bool existed : {false, true}) {
        SCOPED_TRACE(existed ? "onto an existing file" : "a new file");
        if (existed)
            writeFile("destination.bin", old);
        const auto before = entriesOf();
        EXPECT_TRUE(inChildProcess({.fileSizeLimit = 1 << 20},
                                   [] { return copyIsReported("source.bin", "destination.bin"); }));
        EXPECT_EQ(entriesOf(), before);
        EXPECT_TRUE(readFile("source.bin") == content);
        if (existed) {
            EXPECT_TRUE(readFile("destination.bin") == old);
        }
    }
}

// The same on a real small file system that fills up (it takes root to mount one; elsewhere the
// test above stands in).
TEST(CopyScriptFile, FullDiskLeavesTheOldDestination) {
    TemporaryFolder folder;
    fs::create_directory("small");
    if (::mount("tmpfs", "small", "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
    const std::string content = patternBytes(2 << 20);
    const std::string old = patternBytes(300000).substr(3);
    writeFile("two_mb.bin", content);
    writeFile("small/old.bin", old);
    const auto report = copyReport("two_mb.bin", "small\\old.bin");
    const auto newReport = copyReport("two_mb.bin", "small\\new.bin");
    const auto left = entriesOf("small");
    const std::string kept = readFile("small/old.bin");
    ::umount2("small", MNT_DETACH);
    ASSERT_TRUE(report && newReport);
    EXPECT_NE(report->find("No space left on device"), std::string::npos) << *report;
    EXPECT_EQ(left, std::vector<std::string>{"old.bin"});
    EXPECT_TRUE(kept == old);
}

TEST(CopyFileContents, ClosesBothFiles) {
    TemporaryFolder folder;
    writeFile("source.bin", "x");
    const auto openFiles = [] {
        return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
    };
    const auto before = openFiles();
    PieceRecorder progress;
    for (int i = 0; i < 20; ++i)
        ASSERT_FALSE(copyFileContents("source.bin", "destination.bin", progress).failure);
    EXPECT_EQ(openFiles(), before);
}

TEST(CopyScriptFile, ReportWritesLineCommandAndCauseToTheLog) {
    TemporaryFolder folder;
    writeFile("x.txt", "x");
    EXPECT_EQ(copyReport("x.txt", "target\\x.txt"),
              "install.ini:2:6: error: p 6: cannot create \"target\\x.txt\": No such file or "
              "directory\n");
    EXPECT_EQ(copyReport("\xe8ten\xed.txt", "y.txt"),
              "install.ini:2:6: error: p 6: cannot open \"\xc4\x8dten\xc3\xad.txt\": No such "
              "file or directory\n");
}

// A character the code page lacks arrives as '?': such a name must fail, not find "j?rgen".
TEST(CopyScriptFile, UnencodableNameFailsInsteadOfNamingAnotherFile) {
    TemporaryFolder folder;
    writeFile("x.txt", "x");
    fs::create_directory("j?rgen");
    writeFile("j?rgen/kept.txt", "kept");
    const auto report = copyReport("x.txt", "j?rgen\\x.txt");
    ASSERT_TRUE(report);
    EXPECT_NE(report->find("\"j?rgen\\x.txt\""), std::string::npos) << *report;
    EXPECT_FALSE(fs::exists("j?rgen/x.txt"));
    EXPECT_TRUE(copyIsReported("j?rgen\\kept.txt", "y.txt"));
    EXPECT_TRUE(copyIsReported("*.txt", "y.txt"));
    EXPECT_TRUE(copyIsReported("\x81.txt", "y.txt")); // a byte the code page leaves undefined
    EXPECT_FALSE(fs::exists("y.txt"));
}

// Special files are refused, and nothing is created; a FIFO must not block (the test would hang).
TEST(CopyScriptFile, RefusesSpecialFilesWithoutBlocking) {
    TemporaryFolder folder;
    writeFile("x.txt", "x");
    ASSERT_EQ(::mkfifo("fifo", 0644), 0);
    EXPECT_TRUE(copyIsReported("x.txt", "fifo"));
    EXPECT_TRUE(copyIsReported("fifo", "y.txt"));
    EXPECT_TRUE(copyIsReported("/dev/zero", "y.txt"));
    EXPECT_TRUE(copyIsReported("x.txt", "/dev/null"));
    EXPECT_FALSE(fs::exists("y.txt"));
}

// cp refuses to write through a dangling symbolic link: it would create a file elsewhere.
TEST(CopyScriptFile, RefusesDanglingSymlinkButFollowsALiveOne) {
    TemporaryFolder folder;
    writeFile("x.txt", "new");
    fs::create_directory("elsewhere");
    fs::create_symlink(folder.path() / "elsewhere" / "created.txt", "dangling.txt");
    const auto report = copyReport("x.txt", "dangling.txt");
    ASSERT_TRUE(report);
    EXPECT_NE(report->find("dangling symbolic link"), std::string::npos) << *report;
    EXPECT_FALSE(fs::exists("elsewhere/created.txt"));

    writeFile("elsewhere/live.txt", "old content");
    fs::create_symlink(folder.path() / "elsewhere" / "live.txt", "live.txt");
    EXPECT_TRUE(copies("x.txt", "live.txt"));
    EXPECT_EQ(readFile("elsewhere/live.txt"), "new");
}

// Files the system makes up as they are read say they hold nothing: the copy still reads them to
// their end, however the kernel answers for such files.
TEST(CopyScriptFile, CopiesAFileWhoseSizeSaysNothing) {
    TemporaryFolder folder;
    ASSERT_EQ(fs::file_size("/proc/version"), 0u);
    ASSERT_TRUE(copies("/proc/version", "version.txt"));
    EXPECT_EQ(readFile("version.txt"), readFile("/proc/version"));
    EXPECT_FALSE(readFile("version.txt").empty());
}

// A copy through a symbolic link replaces the file the link leads to, in that file's folder, and
// the link stays a link; stopped, it leaves that file as it was and nothing beside it.
TEST(CopyProgress, CopyThroughALinkReplacesTheFileItLeadsTo) {
    TemporaryFolder folder;
    writeFile("source.bin", patternBytes(5000));
    fs::create_directory("elsewhere");
    writeFile("elsewhere/target.bin", "old content");
    fs::create_symlink(folder.path() / "elsewhere" / "target.bin", "link.bin");
    LocalFiles files;
    PieceRecorder stopAtFirst(1);
    EXPECT_EQ(files.copyFile("source.bin", "link.bin", stopAtFirst), CopyResult::Stopped);
    EXPECT_EQ(readFile("elsewhere/target.bin"), "old content");
    EXPECT_EQ(entriesOf("elsewhere"), std::vector<std::string>{"target.bin"});
    PieceRecorder progress;
    EXPECT_EQ(files.copyFile("source.bin", "link.bin", progress), CopyResult::Copied);
    EXPECT_TRUE(fs::is_symlink("link.bin"));
    EXPECT_TRUE(readFile("elsewhere/target.bin") == patternBytes(5000));
    EXPECT_EQ(entriesOf("elsewhere"), std::vector<std::string>{"target.bin"});
}

// Holes stay holes: a 1 GiB source with 4 KiB of data takes about that much on disk.
TEST(CopyScriptFile, KeepsHolesOfASparseSource) {
    TemporaryFolder folder;
    {
        writeFile("sparse.bin", "");
        fs::resize_file("sparse.bin", std::uintmax_t{1} << 30);
        std::fstream file("sparse.bin", std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(std::streamoff{1} << 29);
        file << patternBytes(4096);
    }
    struct stat source {};
    ::stat("sparse.bin", &source);
    if (source.st_blocks * 512 > (off_t{1} << 20))
        GTEST_SKIP() << "this file system does not keep holes";
    ASSERT_TRUE(copies("sparse.bin", "copy.bin"));
    struct stat copy {};
    ::stat("copy.bin", &copy);
    EXPECT_EQ(copy.st_size, off_t{1} << 30);
    EXPECT_LE(copy.st_blocks * 512, off_t{1} << 20);
    std::ifstream in("copy.bin", std::ios::binary);
    in.seekg(std::streamoff{1} << 29);
    std::string middle(4096, '\0');
    in.read(middle.data(), 4096);
    EXPECT_TRUE(middle == patternBytes(4096));
}

// A new copy gets the source's permission bits less the umask; an existing one keeps its own.
TEST(CopyScriptFile, NewCopyTakesSourceModeLessUmask) {
    TemporaryFolder folder;
    writeFile("program", "#!/bin/sh\n");
    ::chmod("program", 0755);
    writeFile("existing", "old");
    ::chmod("existing", 0600);
    const mode_t previous = ::umask(022);
    EXPECT_TRUE(copies("program", "copy"));
    ::umask(027);
    EXPECT_TRUE(copies("program", "copy-027"));
    EXPECT_TRUE(copies("program", "existing"));
    ::umask(previous);
    EXPECT_EQ(permissionBits("copy"), mode_t{0755});
    EXPECT_EQ(permissionBits("copy-027"), mode_t{0750});
    EXPECT_EQ(permissionBits("existing"), mode_t{0600});
}

} // namespace
} // namespace installer::test
