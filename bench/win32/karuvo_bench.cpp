// Figures of Karuvo.exe, run under Wine or on Windows (nothing is asserted):
//   karuvo_win32_bench [repaint | PROGRAM...]
// the program's size, start-up to the first paint (in this process, and Karuvo.exe as a process
// until its message loop is idle, against a minimal window's), the time of a full repaint of the
// board, and of decoding a built-in picture; with "repaint", only the repaints. Other programs
// named (another build of Karuvo.exe) are started in turn with the two, until idle.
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

// The time this thread has run, in milliseconds: unlike the clock, it does not count the waits
// of a machine busy with other work, though the system counts it only in ticks of some
// milliseconds, so that it is read over many repaints.
double threadMilliseconds() {
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    const auto ticks = [](const FILETIME& time) {
        return double(ULONGLONG(time.dwHighDateTime) << 32 | time.dwLowDateTime);
    };
    return (ticks(kernel) + ticks(user)) / 1e4; // in units of 100 ns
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

// A program from CreateProcess until its message loop first waits for input, its window drawn.
double processStartUp(const wchar_t* program) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + std::wstring(program) + L"\"";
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

struct Repaints {
    std::vector<double> times;
    double threadTimeEach = 0; // of this thread, the mean of all
};

// The whole view invalidated and painted at once: 64 backs, two faces and the panel.
Repaints fullRepaints(int count) {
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
    Repaints repaints;
    const double threadStart = threadMilliseconds();
    for (int i = 0; i < count; ++i) {
        const auto start = Clock::now();
        InvalidateRect(view, nullptr, TRUE);
        UpdateWindow(view);
        GdiFlush();
        repaints.times.push_back(millisecondsSince(start));
    }
    repaints.threadTimeEach = (threadMilliseconds() - threadStart) / count;
    DestroyWindow(frame.handle());
    drainMessages();
    return repaints;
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

// Karuvo.exe, the minimal window and any others started in turn, so that a machine busy with
// other work slows all alike; the ratio to the minimal window is the figure to compare.
void startUps(int dpi, std::vector<std::wstring> others) {
    std::error_code ignored;
    const auto size = std::filesystem::file_size(KARUVO_PROGRAM, ignored);
    std::printf("Karuvo.exe: %.0f KiB\n", double(size) / 1024);

    constexpr int kRuns = 9;
    others.insert(others.begin(), {KARUVO_PROGRAM, MINIMAL_WINDOW_PROGRAM});
    std::vector<std::vector<double>> times(others.size());
    std::vector<double> inProcess;
    for (const std::wstring& program : others)
        processStartUp(program.c_str()); // its files read once, for every run alike
    for (int i = 0; i < kRuns; ++i) {
        inProcess.push_back(startUpToFirstPaint());
        for (std::size_t p = 0; p < others.size(); ++p)
            times[p].push_back(processStartUp(others[p].c_str()));
    }
    std::printf("at %d DPI: start-up to first paint: median %.1f ms of %d (in process)\n", dpi,
                median(inProcess), kRuns);
    const double minimal = median(times[1]);
    for (std::size_t p = 0; p < others.size(); ++p)
        std::printf("at %d DPI: until idle: median %.0f ms of %d, %.2f x the minimal window: %ls\n",
                    dpi, median(times[p]), kRuns, median(times[p]) / minimal, others[p].c_str());
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const bool repaintOnly = argc > 1 && std::wstring(argv[1]) == L"repaint";
    const std::vector<std::wstring> others(argv + 1, argv + argc);
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    if (!repaintOnly)
        startUps(dpi, others);

    const Repaints repaints = fullRepaints(1000);
    std::printf("at %d DPI: full repaint: median %.2f ms, max %.2f ms of %zu; this thread's time "
                "%.2f ms each\n",
                dpi, median(repaints.times),
                *std::max_element(repaints.times.begin(), repaints.times.end()),
                repaints.times.size(), repaints.threadTimeEach);
    if (!repaintOnly)
        pictureDecoding();
    RegDeleteTreeW(HKEY_CURRENT_USER, kBenchKey);
    return 0;
}
