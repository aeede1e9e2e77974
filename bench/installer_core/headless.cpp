// Runs install.ini from the current folder to its end as `installer --headless` does (the memory
// window, the system's files) and prints how long the script ran (start-up excluded). Exits with
// the run's status: 0 when the script ended or closed without a fault report.

#include "TextSink.h"
#include "files/HostFiles.h"
#include "ui/headless/HeadlessRun.h"
#include "ui/qt/LocalFiles.h"

#include <chrono>
#include <cstdio>

int main() {
    installer::LocalFiles files;
    installer::StdioSink err(stderr);
    installer::HeadlessRun run(
        files, installer::localFileName, [](const std::string& text) { return text; }, {}, err);
    const auto start = std::chrono::steady_clock::now();
    const int status = run.run();
    const std::chrono::duration<double> ran = std::chrono::steady_clock::now() - start;
    std::printf("%.6f\n", ran.count());
    return status;
}
