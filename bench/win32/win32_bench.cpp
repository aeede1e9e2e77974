// Figures of the Windows installer, run under Wine or on Windows (nothing is asserted):
//   installer_win32_bench [MiB]   (size of the copied file, 256 unless told)
// start-up to the first tick and to the first paint (at the screen's DPI), click-to-label latency,
// and p6 against the system's CopyFileW.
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

// Passes everything on to the interpreter and notes when the first tick and the first paint came.
class TickWatch : public WindowEvents {
  public:
    explicit TickWatch(WindowEvents& inner) : inner_(inner) {}
    void onTick() override {
        if (!firstTick_)
            firstTick_ = Clock::now();
        inner_.onTick();
    }
    void onPaint() override {
        inner_.onPaint();
        if (!firstPaint_)
            firstPaint_ = Clock::now();
    }
    void onClick(ControlId control) override { inner_.onClick(control); }
    bool ticked() const { return firstTick_.has_value(); }
    bool painted() const { return firstPaint_.has_value(); }
    Clock::time_point firstTick() const { return *firstTick_; }
    Clock::time_point firstPaint() const { return *firstPaint_; }

  private:
    WindowEvents& inner_;
    std::optional<Clock::time_point> firstTick_;
    std::optional<Clock::time_point> firstPaint_;
};

// installer.exe declares itself aware of every screen's DPI in its manifest; this program has
// none, so it says so itself, or Windows would tell it 96 DPI and scale its window as a bitmap.
UINT becomeDpiAware() {
    using SetContext = BOOL(WINAPI*)(HANDLE);
    const auto setContext = reinterpret_cast<SetContext>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
    if (!setContext || !setContext(reinterpret_cast<HANDLE>(-4))) // per monitor, version 2
        SetProcessDPIAware();
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return UINT(dpi);
}

enum class StartedWhen { FirstTick, FirstPaint };

// From creating the window (what wWinMain does first) to the interpreter's first tick or the
// window's first paint, running `script`.
double startUp(const std::string& script, StartedWhen when) {
    const auto start = Clock::now();
    Win32Window window(GetModuleHandleW(nullptr));
    Win32Files files;
    Interpreter interpreter(window, files);
    TickWatch watch(interpreter);
    window.attach(watch);
    interpreter.startFromBytes(script);
    window.show(SW_SHOWNORMAL);
    const bool toPaint = when == StartedWhen::FirstPaint;
    pumpUntil([&] { return toPaint ? watch.painted() : watch.ticked(); });
    const Clock::time_point reached = toPaint ? watch.firstPaint() : watch.firstTick();
    return std::chrono::duration<double, std::milli>(reached - start).count();
}

// With a form of two controls and a picture drawn in the paint, as an installer's first page has.
double startUpToFirstPaint(const fs::path& picture) {
    return startUp("p 3 \"" + picture.string() +
                       ",0,0\"\r\n"
                       "o 1 \"box,2,10,200,150,21,1,Folder\"\r\n"
                       "o 1 \"go,1,300,280,75,25,1,Next\"\r\n"
                       "s\r\n",
                   StartedWhen::FirstPaint);
}

// A 24-bit picture of the installer's whole window, in shades.
void writePicture(const fs::path& file, int width, int height) {
    const int stride = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER header{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    header.bfType = 0x4D42;
    header.bfOffBits = sizeof header + sizeof info;
    header.bfSize = DWORD(header.bfOffBits + DWORD(stride * height));
    std::vector<char> pixels(size_t(stride) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * 3; ++x)
            pixels[size_t(y * stride + x)] = char((x + y) & 0xFF);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(&info), sizeof info);
    out.write(pixels.data(), std::streamsize(pixels.size()));
}

double startUpToFirstTick() {
    return startUp("p 4 \"int,a,1\"\r\n", StartedWhen::FirstTick);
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
    const UINT dpi = becomeDpiAware();

    std::vector<double> startUps;
    for (int i = 0; i < 5; ++i)
        startUps.push_back(startUpToFirstTick());
    std::printf("start-up to first tick: median %.1f ms of 5\n", median(startUps));

    const fs::path picture = fs::temp_directory_path() / "installer-bench-picture.bmp";
    writePicture(picture, 387, 315);
    std::vector<double> paints;
    for (int i = 0; i < 5; ++i)
        paints.push_back(startUpToFirstPaint(picture));
    std::printf("start-up to first paint at %u DPI: median %.1f ms of 5\n", dpi, median(paints));
    std::error_code removed;
    fs::remove(picture, removed);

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
