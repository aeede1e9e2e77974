// installer.exe running the example installation of examples/installer in a copy, clicked through
// from another process the way a user's clicks reach it: messages to its buttons and edit box.

#include "TestSupport.h"

#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>

namespace installer::test {
namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

struct ChildSearch {
    std::wstring text;
    std::wstring className;
    HWND found = nullptr;
};

BOOL CALLBACK matchChild(HWND child, LPARAM parameter) {
    auto& search = *reinterpret_cast<ChildSearch*>(parameter);
    wchar_t text[256] = {};
    wchar_t className[64] = {};
    GetWindowTextW(child, text, 256);
    GetClassNameW(child, className, 64);
    const bool textMatches = search.text.empty() || search.text == text;
    if (textMatches && _wcsicmp(search.className.c_str(), className) == 0) {
        search.found = child;
        return FALSE;
    }
    return TRUE;
}

// The example installation as it ships, in a folder of its own, run by installer.exe.
class ExampleRun : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("example-" + std::to_string(std::random_device()()));
        fs::copy(INSTALLER_EXAMPLE_DIR, folder_, fs::copy_options::recursive);
        for (const auto& entry : fs::directory_iterator(folder_ / "target"))
            if (entry.path().filename() != ".gitignore")
                fs::remove_all(entry.path());
        start();
    }
    void TearDown() override {
        if (process_.hProcess) {
            if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
                TerminateProcess(process_.hProcess, 1);
            CloseHandle(process_.hProcess);
            CloseHandle(process_.hThread);
        }
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    void start() {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring commandLine = L"\"" + fs::path(INSTALLER_PROGRAM).wstring() + L"\"";
        ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   folder_.c_str(), &startup, &process_));
    }

    // The program's child window of `className` showing `text` (any text when empty), once it is
    // there (within `timeoutMs`).
    HWND awaitChild(const std::wstring& className, const std::wstring& text = L"",
                    DWORD timeoutMs = 10000) {
        ChildSearch search{text, className};
        pumpUntil(
            [&] {
                const HWND main = FindWindowW(L"TarvendiInstallerWindow",
                                              L"Tarvendi instalacni program v.1.02 beta");
                if (main)
                    EnumChildWindows(main, matchChild, LPARAM(&search));
                return search.found != nullptr;
            },
            timeoutMs);
        return search.found;
    }
    bool awaitExit(DWORD& exitCode) {
        if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0)
            return false;
        return GetExitCodeProcess(process_.hProcess, &exitCode);
    }

    fs::path folder_;
    PROCESS_INFORMATION process_{};
};

// Welcome screen, "Další >" with the folder as typed, "Dokončit": both files are installed and
// the program ends of itself.
TEST_F(ExampleRun, InstallsBothFilesWhenClickedThrough) {
    const HWND folderBox = awaitChild(L"Edit");
    ASSERT_NE(folderBox, nullptr);
    EXPECT_TRUE(pumpUntil([&] {
        wchar_t typed[64] = {};
        // Another process's edit box answers WM_GETTEXT; GetWindowText would not ask it.
        SendMessageW(folderBox, WM_GETTEXT, 64, LPARAM(typed));
        return std::wstring(typed) == L"target";
    }));
    SendMessageW(folderBox, WM_SETTEXT, 0, LPARAM(L"target"));
    const HWND next = awaitChild(L"Button", L"Dal\u0161\u00ed >");
    ASSERT_NE(next, nullptr);
    PostMessageW(next, BM_CLICK, 0, 0);

    const HWND finish = awaitChild(L"Button", L"Dokon\u010dit");
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(awaitChild(L"Edit", L"", 0), nullptr); // the folder box is gone
    for (const char* name : {"ctime.txt", "pravidla.txt"}) {
        SCOPED_TRACE(name);
        const std::string payload = contentOf(folder_ / "data" / name);
        EXPECT_FALSE(payload.empty());
        EXPECT_TRUE(contentOf(folder_ / "target" / name) == payload);
    }
    PostMessageW(finish, BM_CLICK, 0, 0);
    DWORD exitCode = 1;
    ASSERT_TRUE(awaitExit(exitCode));
    EXPECT_EQ(exitCode, 0u);
}

// "Zrušit" ends the program and installs nothing.
TEST_F(ExampleRun, CancelEndsWithoutInstalling) {
    const HWND cancel = awaitChild(L"Button", L"Zru\u0161it");
    ASSERT_NE(cancel, nullptr);
    PostMessageW(cancel, BM_CLICK, 0, 0);
    DWORD exitCode = 1;
    ASSERT_TRUE(awaitExit(exitCode));
    EXPECT_FALSE(fs::exists(folder_ / "target" / "ctime.txt"));
}

} // namespace
} // namespace installer::test
