// p6 on Windows: names in Windows-1250 whatever the system's code page, devices and locked or
// read-only files refused, both files closed after the copy.

#include "Harness.h"
#include "files/Win32Files.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace installer::test {
namespace {

namespace fs = std::filesystem;

TEST(LocalFileName, DecodesWindows1250AndKeepsBackslashes) {
    EXPECT_EQ(localFileName("data\\\xe8ten\xed.txt").wstring(), L"data\\\u010dten\u00ed.txt");
    EXPECT_EQ(localFileName("\x8a\x9e\xb9").wstring(), L"\u0160\u017e\u0105");
}

// Bytes the code page leaves undefined, and NUL, give no name rather than a look-alike one.
TEST(LocalFileName, RefusesBytesTheCodePageLacks) {
    for (const Bytes& name : {Bytes("a\x81.txt"), Bytes("\x98"), Bytes("a\0b", 3)}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(localFileName(name), fs::path());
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

// Files still open could not be deleted: both must be closed once the copy is over, also when it
// failed.
TEST(CopyFileContents, ClosesBothFiles) {
    TemporaryFolder folder;
    writeFile("source.bin", "x");
    ASSERT_TRUE(copyFileContents("source.bin", "destination.bin"));
    EXPECT_TRUE(DeleteFileW(L"source.bin"));
    EXPECT_TRUE(DeleteFileW(L"destination.bin"));
    writeFile("source.bin", "x");
    ASSERT_FALSE(copyFileContents("source.bin", "source.bin"));
    EXPECT_TRUE(DeleteFileW(L"source.bin"));
}

} // namespace
} // namespace installer::test
