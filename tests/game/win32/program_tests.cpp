// Karuvo.exe as a user runs it: started, set up through its settings dialog from another process,
// closed, and started again; what it stored is read back with the system's own `reg query`.
#include "TestSupport.h"
#include "ui/win32/RegistrySettingsStore.h"
#include "ui/win32/resource.h"
#include "win32/ProgramResources.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace karuvo::test {
namespace {

class RunningProgram {
  public:
    explicit RunningProgram(const std::wstring& argument = L"") {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring commandLine = L"\"" KARUVO_PROGRAM L"\"";
        if (!argument.empty())
            commandLine += L" \"" + argument + L"\"";
        started_ = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                  nullptr, &startup, &process_);
    }
    ~RunningProgram() {
        if (!started_)
            return;
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(process_.hProcess, 1);
        CloseHandle(process_.hProcess);
        CloseHandle(process_.hThread);
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    HWND awaitFrame() {
        HWND frame = nullptr;
        pumpUntil(
            [&] {
                frame = FindWindowW(L"KaruvoFrame", L"Karuvo");
                return frame != nullptr;
            },
            20000);
        return frame;
    }
    DWORD id() const { return process_.dwProcessId; }
    // The exit code once the program has ended by itself; nothing while it still runs.
    std::optional<DWORD> awaitExit() {
        if (WaitForSingleObject(process_.hProcess, 20000) != WAIT_OBJECT_0)
            return std::nullopt;
        DWORD code = 0;
        GetExitCodeProcess(process_.hProcess, &code);
        return code;
    }
    // Closes the frame as its close box does; true when the program then ended with 0.
    bool closeAndAwaitExit(HWND frame) {
        PostMessageW(frame, WM_CLOSE, 0, 0);
        return awaitExit() == DWORD(0);
    }

  private:
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};

// Runs `reg query` on the game's section and returns what it printed.
std::string regQuery() {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE read = nullptr, write = nullptr;
    CreatePipe(&read, &write, &inherit, 0);
    SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = write;
    startup.hStdError = write;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"reg.exe query \"HKCU\\Software\\Karuvo by Vandrel\\Karuvo\\Game\"";
    std::string output;
    if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                       nullptr, nullptr, &startup, &process)) {
        CloseHandle(write);
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(read, buffer, sizeof buffer, &got, nullptr) && got > 0)
            output.append(buffer, got);
        WaitForSingleObject(process.hProcess, 10000);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    } else {
        CloseHandle(write);
    }
    CloseHandle(read);
    return output;
}

// Opens the settings of the running program, takes what its fields show, types `typed` into
// them (unless empty) and presses OK.
void throughSettings(RunningProgram& program, HWND frame, std::wstring (&shown)[3],
                     const std::wstring (&typed)[3]) {
    const int fields[] = {IDC_NAME1, IDC_NAME2, IDC_SPEED};
    DialogDriver driver(program.id());
    driver.then(L"Settings", [&](HWND dialog) {
        for (int i = 0; i < 3; ++i) {
            const HWND field = GetDlgItem(dialog, fields[i]);
            shown[i] = textOf(field);
            if (!typed[i].empty())
                SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed[i].c_str()));
        }
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        return true;
    });
    PostMessageW(frame, WM_COMMAND, ID_SETTINGS, 0);
    EXPECT_TRUE(pumpUntil([&] { return driver.done(); }, 20000));
}

// Names and delay chosen in one run are in the registry at exit (Czech letters included) and
// come back in the next run. The program runs in the tests' English (C) locale, so it shows its
// English texts: the dialog's caption and the first player's default name.
TEST(KaruvoExe, SettingsSurviveARestartThroughTheRegistry) {
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Karuvo by Vandrel\\Karuvo");
    std::wstring shown[3];
    {
        RunningProgram program;
        const HWND frame = program.awaitFrame();
        ASSERT_NE(frame, nullptr);
        throughSettings(program, frame, shown, {L"Alena", L"Bo\u0159ek", L"3400"});
        EXPECT_EQ(shown[0], L"Player 1");
        EXPECT_EQ(shown[2], L"2000");
        EXPECT_TRUE(program.closeAndAwaitExit(frame));
    }

    const std::string listed = regQuery();
    EXPECT_NE(listed.find("Name1    REG_SZ    Alena"), std::string::npos) << listed;
    EXPECT_NE(listed.find("Speed    REG_DWORD    0xd48"), std::string::npos) << listed;
    EXPECT_EQ(RegistrySettingsStore().readString("Game", "Name2", ""), "Bo\xC5\x99"
                                                                       "ek");

    RunningProgram again;
    const HWND frame = again.awaitFrame();
    ASSERT_NE(frame, nullptr);
    throughSettings(again, frame, shown, {L"", L"", L""});
    EXPECT_EQ(shown[0], L"Alena");
    EXPECT_EQ(shown[1], L"Bo\u0159ek");
    EXPECT_EQ(shown[2], L"3400");
    EXPECT_TRUE(again.closeAndAwaitExit(frame));
}

// A document named on the command line must open: one that does not ends the program after
// saying so, before any window of the game.
TEST(KaruvoExe, MissingDocumentOnTheCommandLineEndsTheProgram) {
    RunningProgram program(L"Z:\\no\\such\\game.kar");
    std::wstring said;
    DialogDriver driver(program.id());
    driver.then(L"Karuvo", [&](HWND box) {
        said = textOf(GetDlgItem(box, 0xFFFF));
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        return true;
    });
    EXPECT_TRUE(pumpUntil([&] { return driver.done(); }, 20000));
    EXPECT_NE(said.find(L"game.kar"), std::wstring::npos);
    EXPECT_EQ(program.awaitExit(), DWORD(1));
    EXPECT_EQ(FindWindowW(L"KaruvoFrame", nullptr), nullptr);
}

// Karuvo.exe's icon has an image for each size the shell shows at 100 to 200 %, so none is
// scaled up; the manifest names the Windows versions tested and lets the face sheet's path be
// long; the copyright shows in the file's properties.
TEST(KaruvoResources, IconSizesManifestAndCopyright) {
    using namespace testsupport::win32;
    EXPECT_EQ(IconSizesOf(KARUVO_PROGRAM), (std::vector<int>{16, 20, 24, 32, 40, 48, 64, 256}));
    const std::string manifest = ManifestOf(KARUVO_PROGRAM);
    EXPECT_NE(manifest.find("<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"),
              std::string::npos);
    EXPECT_NE(manifest.find("<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/"
                            "WindowsSettings\">true</longPathAware>"),
              std::string::npos);
    EXPECT_NE(VersionTextOf(KARUVO_PROGRAM, L"LegalCopyright").find(L"Copyright"),
              std::wstring::npos);
}

} // namespace
} // namespace karuvo::test
