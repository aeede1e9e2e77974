// installer.exe's command line as a user meets it in a console or a script: --check, --trace and
// --version print to the standard handles it inherits (here pipes), and the exit status says how
// it went, also after a fault report.

#include "TestSupport.h"
#include "win32/ProgramResources.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <string_view>
#include <thread>
#include <vector>

namespace installer::test {
namespace {

using testsupport::win32::IconSizesOf;
using testsupport::win32::ManifestOf;
using testsupport::win32::VersionTextOf;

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
        running_ = process;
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
            running_ = {};
        }
        CloseHandle(outRead);
        CloseHandle(errRead);
        return result;
    }

    fs::path folder_;
    PROCESS_INFORMATION running_{}; // the program run() runs, while it runs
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
    for (const wchar_t* arguments :
         {L"-x", L"--hlep", L"--click ok", L"--check install.ini extra"}) {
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

// Windows lets the plain wide calls past 260 characters only for a program that says it can.
TEST(Manifest, DeclaresTheProgramAwareOfLongPaths) {
    const std::string manifest = ManifestOf(INSTALLER_PROGRAM);
    ASSERT_FALSE(manifest.empty());
    EXPECT_NE(manifest.find("<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/"
                            "WindowsSettings\">true</longPathAware>"),
              std::string::npos);
}

// The Windows versions the program was tried on, so that none treats it as an older program;
// its icon at every size the shell shows, from 16 to 256 pixels; its copyright in its properties.
TEST(Manifest, NamesTheWindowsTestedTheIconAndTheCopyright) {
    const std::string manifest = ManifestOf(INSTALLER_PROGRAM);
    for (const char* windows : {"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // 7
                                "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}) // 10 and 11
        EXPECT_NE(manifest.find(std::string("<supportedOS Id=\"") + windows + "\"/>"),
                  std::string::npos)
            << windows;
    EXPECT_EQ(IconSizesOf(INSTALLER_PROGRAM), (std::vector<int>{16, 24, 32, 48, 64, 128, 256}));
    EXPECT_NE(VersionTextOf(INSTALLER_PROGRAM, L"LegalCopyright").find(L"Copyright"),
              std::wstring::npos);
}

} // namespace
} // namespace installer::test

namespace installer::test {
namespace {

// The copy loop of a big file that something from outside ends: the program's window, found by its
// class and process.
struct WindowSearch {
    DWORD processId;
    HWND found = nullptr;
};

BOOL CALLBACK findProgramWindow(HWND window, LPARAM search) {
    auto& wanted = *reinterpret_cast<WindowSearch*>(search);
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == wanted.processId && std::wstring_view(className) == Win32Window::kClassName)
        wanted.found = window;
    return wanted.found == nullptr;
}

class StoppedRun : public CommandLine {
  protected:
    // A script that copies a big file onto out.bin again and again; out.bin held "old" before.
    void writeCopyLoop() {
        std::ofstream(folder_ / "big.bin", std::ios::binary) << std::string(48 << 20, 'b');
        std::ofstream(folder_ / "out.bin", std::ios::binary) << "old";
        // A label is found only after a line end.
        writeScript("~ copy for ever\r\n^loop\r\np 6 \"big.bin,out.bin\"\r\nj \"loop\"\r\n");
    }
    // A copy's temporary file is there: a copy is in progress.
    bool copying() const {
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(folder_, ignored)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(".out.bin.") && name.ends_with(".part"))
                return true;
        }
        return false;
    }
    HWND programWindow() const {
        WindowSearch search{running_.dwProcessId};
        EnumWindows(findProgramWindow, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }
    // Runs the loop and does `stop` once, while a copy is in progress.
    ProgramRun runStopped(const std::wstring& arguments, const std::function<void()>& stop) {
        bool stopped = false;
        return run(arguments, [&] {
            if (!stopped && copying() &&
                (arguments.find(L"--headless") != std::wstring::npos || programWindow())) {
                stop();
                stopped = true;
            }
        });
    }
    std::string outBin() const {
        std::ifstream in(folder_ / "out.bin", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Stopped with status 4 and said so; out.bin is the old file or a whole copy (with
    // --all-or-nothing, the old file), and nothing is left beside it.
    void expectStopped(const ProgramRun& stopped, const std::string& why, bool allOrNothing) {
        EXPECT_EQ(stopped.exitCode, 4u) << stopped.err;
        const std::string said =
            "installer: the installation was stopped before its script ended: " + why;
        EXPECT_NE(stopped.err.find(said), std::string::npos) << stopped.err;
        const std::string out = outBin();
        if (allOrNothing) {
            EXPECT_EQ(out, "old");
        } else {
            EXPECT_TRUE(out == "old" || out == std::string(48 << 20, 'b')) << out.size();
        }
        EXPECT_EQ(entries(), (std::vector<std::string>{"big.bin", "install.ini", "out.bin"}));
    }
};

// What a user or another program does to end the window, each in the middle of a copy: the run
// ends with status 4, the copy in progress is discarded, and an all-or-nothing run takes back the
// copies it finished.
TEST_F(StoppedRun, EndingTheWindowFromOutsideStopsTheCopyInProgress) {
    const struct {
        const char* way;
        std::function<void(HWND)> stop;
        std::string why;
        bool allOrNothing;
    } cases[] = {
        {"the close box", [](HWND window) { PostMessageW(window, WM_CLOSE, 0, 0); },
         "its window was closed", false},
        {"the close box, all or nothing", [](HWND window) { PostMessageW(window, WM_CLOSE, 0, 0); },
         "its window was closed", true},
        {"WM_QUIT from another program",
         [](HWND window) {
             PostThreadMessageW(GetWindowThreadProcessId(window, nullptr), WM_QUIT, 7, 0);
         },
         "its window was destroyed by another program", false},
        {"the session ending, all or nothing",
         [](HWND window) { SendNotifyMessageW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF); },
         "it was asked to end (a signal or the console)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        writeCopyLoop();
        const ProgramRun stopped = runStopped(c.allOrNothing ? L"--all-or-nothing" : L"",
                                              [&] { c.stop(programWindow()); });
        expectStopped(stopped, c.why, c.allOrNothing);
    }
}

// A program killed in the middle of a copy runs none of its own code any more: the system removes
// the temporary file with the process, and out.bin is whole.
TEST_F(StoppedRun, KilledInTheMiddleOfACopyLeavesNoTemporaryFile) {
    writeCopyLoop();
    const ProgramRun killed =
        runStopped(L"--headless", [&] { TerminateProcess(running_.hProcess, 9); });
    EXPECT_EQ(killed.exitCode, 9u) << killed.err;
    const std::string out = outBin();
    EXPECT_TRUE(out == "old" || out == std::string(48 << 20, 'b')) << out.size();
    EXPECT_EQ(entries(), (std::vector<std::string>{"big.bin", "install.ini", "out.bin"}));
}

BOOL WINAPI outliveConsoleEvents(DWORD) {
    return TRUE;
}

// Ctrl+C in the console installer.exe was started from, with its window and without one. The test
// makes a console of its own and outlives the event itself.
TEST_F(StoppedRun, CtrlCInItsConsoleStopsTheCopyInProgress) {
    FreeConsole();
    ASSERT_TRUE(AllocConsole());
    SetConsoleCtrlHandler(outliveConsoleEvents, TRUE);
    for (const std::wstring arguments : {L"--all-or-nothing", L"--headless --all-or-nothing"}) {
        SCOPED_TRACE(std::string(arguments.begin(), arguments.end()));
        writeCopyLoop();
        const ProgramRun stopped =
            runStopped(arguments, [] { GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0); });
        expectStopped(stopped, "it was asked to end (a signal or the console)", true);
    }
    SetConsoleCtrlHandler(outliveConsoleEvents, FALSE);
    FreeConsole();
}

} // namespace
} // namespace installer::test
