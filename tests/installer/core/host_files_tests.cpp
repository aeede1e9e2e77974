// What the installer asks of the system's files besides p6's copy, on this system: what a name
// stands for, a picture's first bytes, a source next to the script, and on Windows the folder and
// the file name of a name, which the program takes apart itself there. And the sink every line of
// the program goes through.

#include "files/HostFiles.h"

#include "TestSupport.h"
#include "TextSink.h"
#include "check/CheckFile.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace installer::test {
namespace {

namespace fs = std::filesystem;

LocalPath local(const fs::path& name) {
    return name.native();
}

TEST(HostFiles, WhatANameStandsFor) {
    TemporaryFolder folder;
    fs::create_directories("setup");
    writeFile("setup/install.ini", "t\r\n");
    writeFile("empty.bmp", "");
#ifndef _WIN32
    fs::create_symlink("loop", "loop");
#endif
    using Kind = FileFacts::Kind;
    struct Case {
        fs::path name;
        Kind kind;
        uint64_t size;
        bool said; // the system's words why it could not be looked at
    };
    const Case cases[] = {
        {"setup/install.ini", Kind::RegularFile, 3, false},
        {"empty.bmp", Kind::RegularFile, 0, false},
        {"setup", Kind::Folder, 0, false},
        {"missing.ini", Kind::Missing, 0, true},
        {"missing/install.ini", Kind::Missing, 0, true},
#ifndef _WIN32
        // Not missing, but not to be looked at: what is wrong is said, not that nothing is there.
        {"loop", Kind::Other, 0, true},
        {"loop/install.ini", Kind::Other, 0, true},
#endif
    };
    for (const Case& c : cases) {
        const FileFacts facts = factsOf(local(c.name));
        EXPECT_EQ(facts.kind, c.kind) << c.name;
        EXPECT_EQ(facts.size, c.size) << c.name;
        EXPECT_EQ(facts.whyNot.empty(), !c.said) << c.name << ": " << facts.whyNot;
        const FileFacts narrow = factsOfNarrowName(c.name.string().c_str());
        EXPECT_EQ(narrow.kind, c.kind) << c.name;
        EXPECT_EQ(narrow.size, c.size) << c.name;
    }
    // A device answers like a file to many calls; a script or a picture is never read from one.
#ifdef _WIN32
    EXPECT_NE(factsOfNarrowName("NUL").kind, Kind::RegularFile);
#else
    EXPECT_EQ(factsOfNarrowName("/dev/null").kind, Kind::Other);
#endif
}

TEST(HostFiles, APicturesFirstBytes) {
    TemporaryFolder folder;
    writeFile("logo.bmp", "BM\x36\x00");
    writeFile("short.bmp", "B");
    writeFile("text.bmp", "MB..");
    EXPECT_TRUE(fileStartsWith(local("logo.bmp"), "BM"));
    EXPECT_FALSE(fileStartsWith(local("short.bmp"), "BM"));
    EXPECT_FALSE(fileStartsWith(local("text.bmp"), "BM"));
    EXPECT_FALSE(fileStartsWith(local("missing.bmp"), "BM"));
    EXPECT_FALSE(fileStartsWith(local("."), "BM"));
}

// The check looks for p3's and p6's sources where the run would find them: beside the script.
TEST(HostFiles, ASourceBesideTheScript) {
    TemporaryFolder folder;
    fs::create_directories("setup/data");
    writeFile(fs::path(u8"setup/data/\u010dten\u00ed.txt"), "x");
    writeFile("here.txt", "x");
    const std::string absolute = (fs::current_path() / "here.txt").string();
    struct Case {
        const char* script;
        Bytes name; // as the script writes it: Windows-1250, backslashes
        bool exists;
    };
    const Case cases[] = {
        {"setup/install.ini", "data\\\xe8ten\xed.txt", true},
        {"setup/install.ini", "data/\xe8ten\xed.txt", true},
        {"setup/install.ini", "here.txt", false}, // the current folder is not the script's
        {"install.ini", "here.txt", true},
        {"setup/install.ini", absolute, true},
        {"setup/install.ini", "data\\missing.txt", false},
        {"setup/install.ini", "data\\\x81.txt", false}, // a byte Windows-1250 leaves undefined
    };
    for (const Case& c : cases)
        EXPECT_EQ(scriptFileExistsBeside(c.script, c.name), c.exists) << c.script << " " << c.name;
}

// Whether p 6's line runs without a report, and whether --check finds an error in the same line.
struct CopyVerdicts {
    bool runCopies;
    bool checkErrs;
};

CopyVerdicts verdictsOnCopy(const Bytes& source, const Bytes& destination) {
    const std::string script = "p 6 \"" + source + "," + destination + "\"\r\nt\r\n";
    Installer installer;
    installer.run(script, 4);
    writeFile("install.ini", script);
    StringSink out, err;
    const int status = checkScriptFile("install.ini", out, err);
    return {installer.platform.messages().empty(), status == kCheckFoundErrors};
}

// A script's file name becomes a local one by one rule, which the run's copy and --check share:
// each name of the table, as a source and as a destination, is taken by both or refused by both.
TEST(HostFiles, TheRunAndTheCheckTakeTheSameNames) {
    TemporaryFolder folder;
    fs::create_directory("data");
    writeFile("source.txt", "x");
    struct Case {
        Bytes name;     // as the script writes it
        fs::path local; // the file it names here, made beforehand; empty: it names none
    };
    const Case cases[] = {
        {"plain.txt", "plain.txt"},
        {"data\\\xe8ten\xed.txt", u8"data/\u010dten\u00ed.txt"}, // a backslash, Czech letters
        {"data/\x8a\x9a.txt", u8"data/\u0160\u0161.txt"},
        {"j?rgen.txt", ""}, // a character the code page lacks, typed into an edit box
        {"*.txt", ""},
        {"x\x81.txt", ""}, // a byte Windows-1250 leaves undefined
        {"data\\\x98.txt", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.name));
        if (!c.local.empty())
            writeFile(c.local, "x");
        EXPECT_EQ(localFileName(c.name).empty(), c.local.empty());
        for (const CopyVerdicts verdicts :
             {verdictsOnCopy(c.name, "copy.txt"), verdictsOnCopy("source.txt", c.name)}) {
            EXPECT_EQ(verdicts.runCopies, !c.local.empty());
            EXPECT_EQ(verdicts.runCopies, !verdicts.checkErrs);
        }
    }
}

#ifdef _WIN32
// Windows' names are taken apart by the program itself: a root keeps its separator, a drive
// without one names the drive's current folder, both separators count.
TEST(HostFiles, FolderAndFileNameOfAWindowsName) {
    struct Case {
        const wchar_t* name;
        const wchar_t* folder;
        const char* fileName;
    };
    const Case cases[] = {
        {L"install.ini", L"", "install.ini"},
        {L"setup\\install.ini", L"setup", "install.ini"},
        {L"setup/data\\Install.INI", L"setup/data", "Install.INI"},
        {L"setup\\\\install.ini", L"setup", "install.ini"},
        {L"C:\\install.ini", L"C:\\", "install.ini"},
        {L"C:\\setup\\install.ini", L"C:\\setup", "install.ini"},
        {L"C:install.ini", L"C:", "install.ini"},
        {L"\\install.ini", L"\\", "install.ini"},
        {L"\\\\server\\share\\install.ini", L"\\\\server\\share", "install.ini"},
        {L"setup\\\u010dten\u00ed.ini", L"setup", "\xc4\x8dten\xc3\xad.ini"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(folderOf(c.name), c.folder) << utf8Name(c.name);
        EXPECT_EQ(fileNameOf(c.name), c.fileName) << utf8Name(c.name);
    }
}
#endif

// Counts what reaches the other side of the sink.
class FlushCounter : public StringSink {
  public:
    void flush() override { ++flushes; }
    int flushes = 0;
};

TEST(TextSink, NumbersTextsAndLineEnds) {
    FlushCounter sink;
    sink << "line " << 12 << ", column " << size_t{3} << ':' << ' ' << std::string("p 4");
    EXPECT_EQ(sink.flushes, 0);
    sink << lineEnd << std::numeric_limits<int64_t>::min() << " " << uint64_t{18446744073709551615u}
         << " " << -7 << lineEnd;
    EXPECT_EQ(sink.str(), "line 12, column 3: p 4\n-9223372036854775808 18446744073709551615 -7\n");
    EXPECT_EQ(sink.flushes, 2);
}

} // namespace
} // namespace installer::test
