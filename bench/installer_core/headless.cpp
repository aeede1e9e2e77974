// Runs install.ini from the current folder to its end on the in-memory window and prints how long
// the script ran (start-up excluded). Exits with 0 when the script ended or closed without a fault
// report, 1 otherwise.

#include "Interpreter.h"
#include "ui/qt/LocalFiles.h"
#include "RecordingPlatform.h"

#include <chrono>
#include <cstdio>

int main() {
    installer::RecordingPlatform platform;
    installer::LocalFiles files;
    installer::Interpreter interpreter(platform, files);
    platform.attach(interpreter);
    interpreter.start();
    const auto start = std::chrono::steady_clock::now();
    while (!platform.closed() && !interpreter.atEnd() && !interpreter.waiting())
        platform.tick();
    const std::chrono::duration<double> ran = std::chrono::steady_clock::now() - start;
    std::printf("%.6f\n", ran.count());
    for (const auto& message : platform.messages())
        std::fprintf(stderr, "%s\n", message.text.c_str());
    return platform.messages().empty() ? 0 : 1;
}
