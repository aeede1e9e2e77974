// installer.exe's command line as a user meets it in a console or a script: --check, --trace and
// --version print to the standard handles it inherits (here pipes), and the exit status says how
// it went, also after a fault report.

#include "Win32TestSupport.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <thread>

namespace installer::test {
namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    DWORD exitCode = 0xFFFFFFFF;
    std::string out;
    std::string err;
};

// Everything the pipe delivers until the writer is gone.
std::string drain(HANDLE pipe) {
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0)
        text.append(buffer, got);
    return text;
}

// A script folder of its own, removed again.
class CommandLine : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("cli-" + std::to_string(std::random_device()()));
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    void writeScript(const std::string& bytes) {
        std::ofstream(folder_ / "install.ini", std::ios::binary) << bytes;
    }

    // Runs installer.exe in the folder with its output and error on pipes; `whileRunning` is
    // called until the program has ended (to answer its message boxes).
    ProgramRun run(const std::wstring& arguments, const std::function<void()>& whileRunning = {}) {
        SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
        HANDLE outRead = nullptr, outWrite = nullptr, errRead = nullptr, errWrite = nullptr;
        EXPECT_TRUE(CreatePipe(&outRead, &outWrite, &inheritable, 0));
        EXPECT_TRUE(CreatePipe(&errRead, &errWrite, &inheritable, 0));
        SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
        SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = outWrite;
        startup.hStdError = errWrite;
        std::wstring commandLine =
            L"\"" + fs::path(INSTALLER_PROGRAM).wstring() + L"\" " + arguments;
        PROCESS_INFORMATION process{};
        const bool started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                            nullptr, folder_.c_str(), &startup, &process);
        EXPECT_TRUE(started);
        CloseHandle(outWrite);
        CloseHandle(errWrite);
        ProgramRun result;
        if (started) {
            // The pipes are read on threads of their own so that a full pipe never blocks it.
            std::string out, err;
            std::thread outReader([&] { out = drain(outRead); });
            std::thread errReader([&] { err = drain(errRead); });
            for (int waited = 0; waited < 200; ++waited) {
                if (WaitForSingleObject(process.hProcess, 50) == WAIT_OBJECT_0)
                    break;
                if (whileRunning)
                    whileRunning();
            }
            if (WaitForSingleObject(process.hProcess, 0) != WAIT_OBJECT_0)
                TerminateProcess(process.hProcess, 99);
            GetExitCodeProcess(process.hProcess, &result.exitCode);
            outReader.join();
            errReader.join();
            result.out = out;
            result.err = err;
            CloseHandle(process.hProcess);
            CloseHandle(process.hThread);
        }
        CloseHandle(outRead);
        CloseHandle(errRead);
        return result;
    }

    fs::path folder_;
};

TEST_F(CommandLine, CheckPrintsFindingsAndTheirStatus) {
    writeScript("p 6 \"install.ini,copied\"\r\nj \"nowhere\"\r\n");
    const ProgramRun faulty = run(L"--check");
    EXPECT_EQ(faulty.exitCode, 1u);
    EXPECT_EQ(faulty.out, "install.ini:2:4: error: j: no label 'nowhere'\n"
                          "install.ini: 1 error, 0 warnings\n");
    EXPECT_FALSE(fs::exists(folder_ / "copied")); // the copy a run would make

    const ProgramRun example =
        run(L"--check \"" + fs::path(INSTALLER_EXAMPLE_DIR "/install.ini").wstring() + L"\"");
    EXPECT_EQ(example.exitCode, 0u) << example.out;
    EXPECT_EQ(example.out, "");

    const ProgramRun missing = run(L"--check none.ini");
    EXPECT_EQ(missing.exitCode, 2u);
    EXPECT_EQ(missing.err.rfind("none.ini: cannot be read", 0), 0u) << missing.err;
}

TEST_F(CommandLine, VersionAndTracePrint) {
    const ProgramRun version = run(L"--version");
    EXPECT_EQ(version.exitCode, 0u);
    EXPECT_EQ(version.out.rfind("installer ", 0), 0u) << version.out;

    writeScript("p 4 \"int,n,5\"\r\na 3 \"n,^n,1\"\r\nt\r\n");
    const ProgramRun traced = run(L"--trace");
    EXPECT_EQ(traced.exitCode, 0u);
    EXPECT_EQ(traced.err, "install.ini:1:1: p 4 \"int,n,5\"\n"
                          "install.ini:2:1: a 3 \"n,^n=5,1\"\n"
                          "install.ini:3:1: t\n");
}

// After the fault report is confirmed the program ends, and not as a success.
TEST_F(CommandLine, AFaultReportEndsWithStatusOne) {
    writeScript("p 4 \"Int,n,5\"\r\n");
    const ProgramRun faulty = run(L"", [] {
        if (const HWND box = FindWindowW(L"#32770", L"ERROR"))
            PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(faulty.exitCode, 1u);
    EXPECT_EQ(faulty.err.rfind("install.ini:1:6: error: p 4: the type must be int or str", 0), 0u)
        << faulty.err;
}

// An option installer.exe does not know ends it with the usage; the script of the folder, which
// would copy a file, does not run.
TEST_F(CommandLine, UnknownOptionsEndWithTheUsageAndRunNothing) {
    writeScript("p 6 \"install.ini,copied\"\r\nt\r\n");
    for (const wchar_t* arguments : {L"-h", L"--hlep", L"--click ok"}) {
        const ProgramRun refused = run(arguments);
        EXPECT_EQ(refused.exitCode, 2u) << refused.err;
        EXPECT_NE(refused.err.find("Usage: installer"), std::string::npos) << refused.err;
        EXPECT_FALSE(fs::exists(folder_ / "copied"));
    }
}

// The example installed with no window: a typed folder and two clicks, the files in that folder,
// the script named by its folder (so its pictures and data are found there), a log appended to.
TEST_F(CommandLine, HeadlessInstallsTheExampleIntoATypedFolder) {
    fs::create_directories(folder_ / "chosen");
    const std::wstring example = fs::path(INSTALLER_EXAMPLE_DIR).wstring();
    const ProgramRun installed =
        run(L"--headless --log run.log --type \"cil=" + (folder_ / "chosen").wstring() +
            L"\" --click dalsi --click dalsi \"" + example + L"\"");
    EXPECT_EQ(installed.exitCode, 0u) << installed.err;
    EXPECT_EQ(installed.err, "");
    for (const char* file : {"ctime.txt", "pravidla.txt"}) {
        std::ifstream copied(folder_ / "chosen" / file, std::ios::binary);
        std::ifstream original(fs::path(INSTALLER_EXAMPLE_DIR) / "data" / file, std::ios::binary);
        const std::string copiedBytes{std::istreambuf_iterator<char>(copied), {}};
        const std::string originalBytes{std::istreambuf_iterator<char>(original), {}};
        EXPECT_FALSE(originalBytes.empty()) << file;
        EXPECT_EQ(copiedBytes, originalBytes) << file;
    }
    std::ifstream logFile(folder_ / "run.log", std::ios::binary);
    const std::string log{std::istreambuf_iterator<char>(logFile), {}};
    EXPECT_NE(log.find("Z install.ini:19:1: p 6 \"data\\ctime.txt,^cil1="), std::string::npos)
        << log;
    EXPECT_NE(log.find("Z end: status 0\n"), std::string::npos) << log;

    // With no click left for a wait the run ends with 3 and names what could be clicked.
    const ProgramRun waits = run(L"--headless \"" + example + L"\\install.ini\"");
    EXPECT_EQ(waits.exitCode, 3u);
    EXPECT_NE(waits.err.find("no --click is left; it could take --click dalsi, --click zrusit"),
              std::string::npos)
        << waits.err;
}

// Names longer than the old 260-character limit copy as any other: a folder three levels deep
// with long names, written as the script's relative path and as a full one.
TEST_F(CommandLine, CopiesFilesWithNamesLongerThan260Characters) {
    const std::string deep =
        std::string(90, 'a') + "\\" + std::string(90, 'b') + "\\" + std::string(90, 'c');
    // The system's own long form, so that setting up does not depend on what is tested.
    const fs::path folder = L"\\\\?\\" + fs::absolute(folder_ / deep).wstring();
    fs::create_directories(folder);
    std::ofstream(folder / "source.txt", std::ios::binary) << "long way down";
    const std::string relativeSource = deep + "\\source.txt";
    const std::string fullCopy = fs::absolute(folder_ / deep / "full.txt").string();
    ASSERT_GT(relativeSource.size(), 260u);
    writeScript("p 6 \"" + relativeSource + "," + deep + "\\relative.txt\"\r\n" + "p 6 \"" +
                relativeSource + "," + fullCopy + "\"\r\nt\r\n");
    const ProgramRun copied = run(L"");
    EXPECT_EQ(copied.exitCode, 0u) << copied.err;
    for (const char* name : {"relative.txt", "full.txt"}) {
        std::ifstream in(folder / name, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "long way down") << name;
    }
}

// What the program's embedded manifest says, as Windows reads it when the program starts.
std::string manifestOf(const fs::path& program) {
    const HMODULE module = LoadLibraryExW(
        program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    const HRSRC found = module ? FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST) : nullptr;
    const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    std::string manifest = bytes ? std::string(bytes, SizeofResource(module, found)) : "";
    if (module)
        FreeLibrary(module);
    return manifest;
}

// Windows lets the plain wide calls past 260 characters only for a program that says it can.
TEST(Manifest, DeclaresTheProgramAwareOfLongPaths) {
    const std::string manifest = manifestOf(INSTALLER_PROGRAM);
    ASSERT_FALSE(manifest.empty());
    EXPECT_NE(manifest.find("<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/"
                            "WindowsSettings\">true</longPathAware>"),
              std::string::npos);
}

} // namespace
} // namespace installer::test
