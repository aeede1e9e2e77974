// p6 on Windows: names in Windows-1250 whatever the system's code page, devices and locked or
// read-only files refused, the bytes written beside the destination until whole, both files closed
// after the copy.

#include "TestSupport.h"
#include "files/Win32Files.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>
#include <windows.h>

namespace installer::test {
namespace {

namespace fs = std::filesystem;

bool underWine() {
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// A file's name on the Unix side of Wine.
std::string unixName(const fs::path& name) {
    using UnixFileName = char*(__cdecl*)(LPCWSTR);
    const FARPROC found =
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name");
    const auto toUnix = reinterpret_cast<UnixFileName>(reinterpret_cast<void*>(found));
    char* unix = toUnix ? toUnix(fs::absolute(name).c_str()) : nullptr;
    std::string result = unix ? unix : "";
    HeapFree(GetProcessHeap(), 0, unix);
    return result;
}

// Runs a Unix shell command from under Wine. Wine can neither wait for a Unix process nor list a
// link that leads nowhere, so the command ends by creating `done`, and this waits for that file.
bool runUnixCommand(const std::string& command, const fs::path& done) {
    // The command line is split the Windows way: the script is one argument in double quotes.
    std::string line = "/bin/sh -c \"" + command + " && : > " + unixName(done) + "\"";
    std::wstring wideLine(line.begin(), line.end());
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(L"Z:\\bin\\sh", wideLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    for (int waited = 0; waited < 10000 && !fs::exists(done); waited += 10)
        Sleep(10);
    return fs::exists(done);
}

// Symbolic links made for a test, the system's own on Windows and Unix ones under Wine, whose
// CreateSymbolicLinkW makes nothing; a Unix link is what a Unix user leaves in a folder. Wine
// cannot see a Unix link that leads nowhere, nor remove it, so the Unix side removes them again.
class SymbolicLinks {
  public:
    SymbolicLinks() = default;
    SymbolicLinks(const SymbolicLinks&) = delete;
    SymbolicLinks& operator=(const SymbolicLinks&) = delete;
    ~SymbolicLinks() {
        if (!unixLinks_.empty())
            runUnixCommand("rm -f" + unixLinks_, fs::path("links.removed"));
    }

    // A link `link` to `target` (relative to the link's folder, with slashes), which need not
    // exist. False where this user may make none.
    bool make(const fs::path& link, const std::string& target) {
        if (!underWine()) {
            std::wstring windowsTarget(target.begin(), target.end());
            std::replace(windowsTarget.begin(), windowsTarget.end(), L'/', L'\\');
            return CreateSymbolicLinkW(link.c_str(), windowsTarget.c_str(),
                                       SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
        }
        const std::string name = unixName(link);
        unixLinks_ += " " + name;
        return runUnixCommand("ln -s " + target + " " + name, link.wstring() + L".made");
    }

  private:
    std::string unixLinks_;
};

// The text after "install.ini:2:6: error: p 6: " when `start` begins it.
std::string reasonAfter(const std::optional<std::string>& report, const std::string& start) {
    const std::string prefix = "install.ini:2:6: error: p 6: " + start;
    if (!report || report->rfind(prefix, 0) != 0 || report->back() != '\n')
        return {};
    return report->substr(prefix.size(), report->size() - prefix.size() - 1);
}

TEST(LocalFileName, DecodesWindows1250AndKeepsBackslashes) {
    EXPECT_EQ(localFileName("data\\\xe8ten\xed.txt"), L"data\\\u010dten\u00ed.txt");
    EXPECT_EQ(localFileName("\x8a\x9e\xb9"), L"\u0160\u017e\u0105");
}

// Bytes the code page leaves undefined, and NUL, give no name rather than a look-alike one.
// Past the classic limit of 260 characters a name takes the system's long form, which every
// Windows opens whatever its long-path setting; a shorter name stays as the script wrote it.
TEST(LocalFileName, ANameLongerThanTheClassicLimitTakesTheSystemsLongForm) {
    const std::string folder(250, 'f');
    const std::wstring wideFolder(250, L'f');
    const std::wstring here = fs::current_path().wstring();
    const std::wstring separator = here.ends_with(L"\\") ? L"" : L"\\";
    const struct {
        std::string name;
        std::wstring expected;
    } cases[] = {
        {"short\\name.txt", L"short\\name.txt"},
        {folder + "\\a.txt", L"\\\\?\\" + here + separator + wideFolder + L"\\a.txt"},
        {"C:\\x\\..\\" + folder + "/a.txt", L"\\\\?\\C:\\" + wideFolder + L"\\a.txt"},
        {"\\\\server\\share\\" + folder + "\\a.txt",
         L"\\\\?\\UNC\\server\\share\\" + wideFolder + L"\\a.txt"},
        {"\\\\?\\C:\\" + folder + "\\a.txt", L"\\\\?\\C:\\" + wideFolder + L"\\a.txt"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(localFileName(name), expected) << name.substr(0, 40);
}

TEST(LocalFileName, RefusesBytesTheCodePageLacks) {
    for (const Bytes& name : {Bytes("a\x81.txt"), Bytes("\x98"), Bytes("a\0b", 3)}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(localFileName(name), LocalPath());
    }
}

// Only the source is left in the folder: no file under a guessed name.
TEST(CopyScriptFile, NameWithUndefinedByteCreatesNothing) {
    TemporaryFolder folder;
    writeFile("source.bin", "data");
    EXPECT_TRUE(copyIsReported("source.bin", "copy\x81.bin"));
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

// Devices answer reads and writes like files but are none: CON would wait for the keyboard.
TEST(CopyScriptFile, RefusesDevicesAsSourceOrDestination) {
    TemporaryFolder folder;
    writeFile("source.bin", "data");
    EXPECT_TRUE(copyIsReported("NUL", "destination.bin"));
    EXPECT_TRUE(copyIsReported("source.bin", "NUL"));
    EXPECT_FALSE(fs::exists("destination.bin"));
}

TEST(CopyScriptFile, ReadOnlyDestinationIsReportedAndKept) {
    TemporaryFolder folder;
    writeFile("source.bin", "new");
    writeFile("destination.bin", "old");
    ASSERT_TRUE(SetFileAttributesW(L"destination.bin", FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(copyIsReported("source.bin", "destination.bin"));
    SetFileAttributesW(L"destination.bin", FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(readFile("destination.bin"), "old");
    EXPECT_EQ(readFile("source.bin"), "new");
}

// A destination another program holds open for writing is left as it is.
TEST(CopyScriptFile, DestinationLockedElsewhereIsReportedAndKept) {
    TemporaryFolder folder;
    writeFile("source.bin", "new");
    writeFile("destination.bin", "old");
    const HANDLE locked = CreateFileW(L"destination.bin", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(copyIsReported("source.bin", "destination.bin"));
    CloseHandle(locked);
    EXPECT_EQ(readFile("destination.bin"), "old");
}

// The stderr line names the file that failed and gives the system's reason, as on Linux; Wine's
// messages are English.
TEST(CopyScriptFile, ReportGivesTheSystemsReasonAndTheFileConcerned) {
    TemporaryFolder folder;
    writeFile("x.txt", "x");
    writeFile("kept.txt", "old");
    ASSERT_TRUE(SetFileAttributesW(L"kept.txt", FILE_ATTRIBUTE_READONLY));
    struct Case {
        std::string source, destination, start, wineReason;
    };
    const Case cases[] = {
        {"missing.txt", "y.txt", "cannot open \"missing.txt\": ", "File not found"},
        {"x.txt", "target\\x.txt", "cannot create \"target\\x.txt\": ", "Path not found"},
        {"x.txt", "kept.txt", "cannot open \"kept.txt\": ", "Access denied"},
        {"NUL", "y.txt", "cannot copy from \"NUL\": ", "not a regular file"},
        {"x.txt", ".\\x.txt", "cannot copy onto \".\\x.txt\": ", "it is the source itself"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source + " to " + c.destination);
        const auto report = copyReport(c.source, c.destination);
        ASSERT_TRUE(report);
        const std::string reason = reasonAfter(report, c.start);
        EXPECT_FALSE(reason.empty()) << *report;
        if (underWine()) {
            EXPECT_EQ(reason, c.wineReason);
        }
    }
    SetFileAttributesW(L"kept.txt", FILE_ATTRIBUTE_NORMAL);
}

// Writing through a link that leads nowhere would create a file outside the folder: refused, as on
// Linux. A link to a file is followed.
TEST(CopyScriptFile, RefusesDanglingSymlinkButFollowsALiveOne) {
    TemporaryFolder folder;
    writeFile("x.txt", "new");
    fs::create_directory("elsewhere");
    SymbolicLinks links;
    if (!links.make("dangling.txt", "elsewhere/created.txt"))
        GTEST_SKIP() << "this user may make no symbolic links";
    const auto report = copyReport("x.txt", "dangling.txt");
    EXPECT_EQ(reasonAfter(report, "cannot create \"dangling.txt\": "),
              "not writing through a dangling symbolic link")
        << report.value_or("no report");
    EXPECT_FALSE(fs::exists("elsewhere/created.txt"));

    writeFile("elsewhere/live.txt", "old content");
    ASSERT_TRUE(links.make("live.txt", "elsewhere/live.txt"));
    EXPECT_TRUE(copies("x.txt", "live.txt"));
    EXPECT_EQ(readFile("elsewhere/live.txt"), "new");
}

// Hears each piece and runs `duringCopy` after the first, while the copy is in progress.
class ActingProgress : public CopyProgress {
  public:
    explicit ActingProgress(std::function<void()> duringCopy)
        : duringCopy_(std::move(duringCopy)) {}
    bool keepCopying(int64_t) override {
        if (duringCopy_)
            std::exchange(duringCopy_, nullptr)();
        return true;
    }

  private:
    std::function<void()> duringCopy_;
};

bool isHidden(const fs::path& name) {
    const DWORD attributes = GetFileAttributesW(name.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN);
}

// While the bytes travel, the destination keeps its old content and the one new entry beside it is
// hidden and open to nobody else; the destination, replaced, keeps its attributes (here hidden).
TEST(CopyFileContents, WritesBesideTheDestinationWhichStaysAsItWasUntilTheCopyIsWhole) {
    TemporaryFolder folder;
    const std::string content = patternBytes(3 << 20);
    writeFile("source.bin", content);
    writeFile("destination.bin", "old");
    ASSERT_TRUE(SetFileAttributesW(L"destination.bin", FILE_ATTRIBUTE_HIDDEN));
    std::vector<std::string> during;
    bool othersCouldOpenIt = true;
    ActingProgress progress([&] {
        during = entriesOf();
        EXPECT_EQ(readFile("destination.bin"), "old");
        for (const std::string& name : during) {
            if (name.starts_with(".destination.bin.")) {
                EXPECT_TRUE(isHidden(name)) << name;
                const HANDLE other =
                    CreateFileW(fs::path(name).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
                othersCouldOpenIt = other != INVALID_HANDLE_VALUE;
                if (othersCouldOpenIt)
                    CloseHandle(other);
            }
        }
    });
    ASSERT_FALSE(copyFileContents(L"source.bin", L"destination.bin", progress).failure);
    ASSERT_EQ(during.size(), 3u);
    EXPECT_FALSE(othersCouldOpenIt);
    EXPECT_EQ(entriesOf(), (std::vector<std::string>{"destination.bin", "source.bin"}));
    EXPECT_TRUE(readFile("destination.bin") == content);
    EXPECT_TRUE(isHidden("destination.bin"));
    EXPECT_TRUE(copies("source.bin", "new.bin"));
    EXPECT_FALSE(isHidden("new.bin"));
}

// Another program opens the destination while the bytes travel (a reader, a virus scanner) and
// holds it when the copy would take its place: the copy fails, the destination stays byte for
// byte as it was, and nothing is left beside it, also where the original was kept aside for an
// all-or-nothing run.
TEST(CopyFileContents, FailingToTakeTheDestinationsPlaceLeavesItAsItWas) {
    TemporaryFolder folder;
    const std::string old(5000, 'o');
    writeFile("source.bin", patternBytes(3 << 20));
    for (const bool keepAside : {false, true}) {
        SCOPED_TRACE(keepAside ? "original kept aside" : "plain");
        writeFile("destination.bin", old);
        HANDLE reader = INVALID_HANDLE_VALUE;
        ActingProgress progress([&] {
            reader = CreateFileW(L"destination.bin", GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
        });
        std::unique_ptr<CopyUndo> undo;
        const CopyOutcome outcome = copyFileContents(L"source.bin", L"destination.bin", progress,
                                                     keepAside ? &undo : nullptr);
        ASSERT_NE(reader, INVALID_HANDLE_VALUE);
        CloseHandle(reader);
        ASSERT_TRUE(outcome.failure);
        EXPECT_EQ(outcome.failure->action, "cannot replace");
        EXPECT_FALSE(undo);
        EXPECT_TRUE(readFile("destination.bin") == old);
        EXPECT_EQ(entriesOf(), (std::vector<std::string>{"destination.bin", "source.bin"}));
    }
}

// Files still open could not be deleted: both must be closed once the copy is over, also when it
// failed.
TEST(CopyFileContents, ClosesBothFiles) {
    TemporaryFolder folder;
    writeFile("source.bin", "x");
    PieceRecorder progress;
    ASSERT_FALSE(copyFileContents(L"source.bin", L"destination.bin", progress).failure);
    EXPECT_TRUE(DeleteFileW(L"source.bin"));
    EXPECT_TRUE(DeleteFileW(L"destination.bin"));
    writeFile("source.bin", "x");
    ASSERT_TRUE(copyFileContents(L"source.bin", L"source.bin", progress).failure);
    EXPECT_TRUE(DeleteFileW(L"source.bin"));
}

} // namespace
} // namespace installer::test
