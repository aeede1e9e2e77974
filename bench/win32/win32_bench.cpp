// Figures of the Windows installer, run under Wine or on Windows (nothing is asserted):
//   installer_win32_bench [MiB]   (size of the copied file, 256 unless told)
// start-up to the first tick, click-to-label latency, and p6 against the system's CopyFileW.
#include "Interpreter.h"
#include "files/Win32Files.h"
#include "ui/win32/Win32Window.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace installer;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void pumpUntil(const std::function<bool()>& condition) {
    MSG message;
    while (!condition()) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    }
}

// Passes everything on to the interpreter and notes when the first tick came.
class TickWatch : public WindowEvents {
  public:
    explicit TickWatch(WindowEvents& inner) : inner_(inner) {}
    void onTick() override {
        if (!firstTick_)
            firstTick_ = Clock::now();
        inner_.onTick();
    }
    void onPaint() override { inner_.onPaint(); }
    void onClick(ControlId control) override { inner_.onClick(control); }
    bool ticked() const { return firstTick_.has_value(); }
    Clock::time_point firstTick() const { return *firstTick_; }

  private:
    WindowEvents& inner_;
    std::optional<Clock::time_point> firstTick_;
};

// From creating the window (what wWinMain does first) to the interpreter's first tick.
double startUpToFirstTick() {
    const auto start = Clock::now();
    Win32Window window(GetModuleHandleW(nullptr));
    Win32Files files;
    Interpreter interpreter(window, files);
    TickWatch watch(interpreter);
    window.attach(watch);
    interpreter.startFromBytes("p 4 \"int,a,1\"\r\n");
    window.show(SW_SHOWNORMAL);
    pumpUntil([&] { return watch.ticked(); });
    return std::chrono::duration<double, std::milli>(watch.firstTick() - start).count();
}

// From a button's BM_CLICK to the first line after its label having run.
std::vector<double> clickToLabel(int clicks) {
    Win32Window window(GetModuleHandleW(nullptr));
    Win32Files files;
    Interpreter interpreter(window, files);
    window.attach(interpreter);
    window.show(SW_SHOWNORMAL);
    interpreter.startFromBytes("p 4 \"int,n,0\"\r\n"
                               "o 1 \"go,1,10,10,75,25,1,Go\"\r\n"
                               "a 1 \"go,next\"\r\n"
                               "^wait\r\ns\r\n"
                               "^next\r\na 3 \"n,^n,1\"\r\nj \"wait\"\r\n");
    const auto count = [&] {
        for (const auto& [name, value] : interpreter.variables().ints().entries())
            if (name == "n")
                return value;
        return -1;
    };
    pumpUntil([&] { return interpreter.waiting(); });
    const HWND button = window.controlHandle(interpreter.controls().controlNamed("go"));
    std::vector<double> latencies;
    for (int i = 1; i <= clicks; ++i) {
        const auto start = Clock::now();
        PostMessageW(button, BM_CLICK, 0, 0);
        pumpUntil([&] { return count() == i; });
        latencies.push_back(millisecondsSince(start));
    }
    return latencies;
}

void writeFileOf(const fs::path& file, size_t mebibytes) {
    std::vector<char> piece(1 << 20);
    for (size_t i = 0; i < piece.size(); ++i)
        piece[i] = char(i * 131);
    std::ofstream out(file, std::ios::binary);
    for (size_t i = 0; i < mebibytes; ++i)
        out.write(piece.data(), std::streamsize(piece.size()));
}

// The whole copy at once: nothing stops it.
class CopyToTheEnd : public installer::CopyProgress {
  public:
    bool keepCopying(int64_t) override { return true; }
};

double timeOf(const std::function<bool()>& copy) {
    const auto start = Clock::now();
    if (!copy())
        std::printf("  (copy failed)\n");
    return millisecondsSince(start);
}

} // namespace

int wmain(int argc, wchar_t* argv[]) {
    const size_t mebibytes = argc > 1 ? size_t(_wtoi(argv[1])) : 256;

    std::vector<double> startUps;
    for (int i = 0; i < 5; ++i)
        startUps.push_back(startUpToFirstTick());
    std::printf("start-up to first tick: median %.1f ms of 5\n", median(startUps));

    const auto latencies = clickToLabel(200);
    std::printf("click to label: median %.2f ms, max %.2f ms of %zu\n", median(latencies),
                *std::max_element(latencies.begin(), latencies.end()), latencies.size());

    const fs::path folder = fs::temp_directory_path() / "installer-copy-bench";
    fs::create_directories(folder);
    const fs::path source = folder / "source.bin", destination = folder / "destination.bin";
    writeFileOf(source, mebibytes);
    std::vector<double> ours, system;
    CopyToTheEnd progress;
    for (int i = 0; i < 3; ++i) {
        ours.push_back(
            timeOf([&] { return !copyFileContents(source, destination, progress).failure; }));
        system.push_back(
            timeOf([&] { return CopyFileW(source.c_str(), destination.c_str(), FALSE) != 0; }));
    }
    const double mib = double(mebibytes);
    std::printf(
        "p6 of %zu MiB: median %.0f ms (%.0f MiB/s); CopyFileW: median %.0f ms (%.0f MiB/s)\n",
        mebibytes, median(ours), mib / median(ours) * 1000, median(system),
        mib / median(system) * 1000);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return 0;
}
