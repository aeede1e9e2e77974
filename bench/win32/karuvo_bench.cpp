// Figures of Karuvo.exe, run under Wine or on Windows (nothing is asserted):
//   karuvo_win32_bench
// the program's size, start-up to the first paint (in this process, and Karuvo.exe as a process
// until its message loop is idle), the time of a full repaint of the board, and of decoding a
// built-in picture.
#include "play/TimeSeededRandom.h"
#include "ui/win32/MainFrame.h"
#include "ui/win32/RegistrySettingsStore.h"
#include "ui/win32/ScreenDpi.h"
#include "ui/win32/Win32Pictures.h"
#include "ui/win32/resource.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace karuvo;
using Clock = std::chrono::steady_clock;

constexpr const wchar_t* kBenchKey = L"Software\\Karuvo by Vandrel\\KaruvoBench";

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void drainMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// From creating the frame (what wWinMain does first) to its view painted once.
double startUpToFirstPaint() {
    const auto start = Clock::now();
    RegistrySettingsStore settings(kBenchKey);
    TimeSeededRandom random;
    Win32Pictures pictures(GetModuleHandleW(nullptr));
    MainFrame frame(GetModuleHandleW(nullptr), settings, random, pictures);
    frame.show(SW_SHOWNORMAL);
    RedrawWindow(frame.handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const double elapsed = millisecondsSince(start);
    DestroyWindow(frame.handle());
    drainMessages(); // and the WM_QUIT its end posts
    return elapsed;
}

// Karuvo.exe from CreateProcess until its message loop first waits for input, its window drawn.
double processStartUp() {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" KARUVO_PROGRAM L"\"";
    const auto start = Clock::now();
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return -1;
    WaitForInputIdle(process.hProcess, 20000);
    const double elapsed = millisecondsSince(start);
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 5000);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return elapsed;
}

// The whole view invalidated and painted at once: 64 backs, two faces and the panel.
std::vector<double> fullRepaints(int count) {
    RegistrySettingsStore settings(kBenchKey);
    TimeSeededRandom random(1);
    Win32Pictures pictures(GetModuleHandleW(nullptr));
    MainFrame frame(GetModuleHandleW(nullptr), settings, random, pictures);
    frame.show(SW_SHOWNORMAL);
    const HWND view = frame.view().handle();
    // Two cards turned, at the places they have on this screen.
    const UINT dpi = frame.view().dpi();
    for (POINT at : {POINT{52, 52}, POINT{118, 52}})
        SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON,
                     MAKELPARAM(ToScreen(at.x, dpi), ToScreen(at.y, dpi)));
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        const auto start = Clock::now();
        InvalidateRect(view, nullptr, TRUE);
        UpdateWindow(view);
        GdiFlush();
        times.push_back(millisecondsSince(start));
    }
    DestroyWindow(frame.handle());
    drainMessages();
    return times;
}

// One decoder, as the program has: the first picture pays for the worker, its apartment and the
// imaging factory; the rest only for decoding.
void pictureDecoding() {
    PictureDecoder decoder(GetModuleHandleW(nullptr));
    std::vector<double> times;
    for (int i = 0; i < 21; ++i) {
        const auto start = Clock::now();
        const HBITMAP picture = decoder.builtIn(IDB_ONE_STAR);
        times.push_back(millisecondsSince(start));
        DeleteObject(picture);
    }
    const double first = times.front();
    times.erase(times.begin());
    std::printf("decoding a small built-in picture: first %.2f ms, then median %.2f ms of %zu\n",
                first, median(times), times.size());
}

} // namespace

int wmain() {
    std::error_code ignored;
    const auto size = std::filesystem::file_size(KARUVO_PROGRAM, ignored);
    std::printf("Karuvo.exe: %.0f KiB\n", double(size) / 1024);

    std::vector<double> startUps, processStartUps;
    for (int i = 0; i < 5; ++i) {
        startUps.push_back(startUpToFirstPaint());
        processStartUps.push_back(processStartUp());
    }
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    std::printf("at %d DPI: start-up to first paint: median %.1f ms of 5 (in process); Karuvo.exe "
                "until idle: median %.0f ms of 5\n",
                dpi, median(startUps), median(processStartUps));

    const auto repaints = fullRepaints(200);
    std::printf("at %d DPI: full repaint: median %.2f ms, max %.2f ms of %zu\n", dpi,
                median(repaints), *std::max_element(repaints.begin(), repaints.end()),
                repaints.size());
    pictureDecoding();
    RegDeleteTreeW(HKEY_CURRENT_USER, kBenchKey);
    return 0;
}
