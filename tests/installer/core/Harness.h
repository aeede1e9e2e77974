#pragma once
// A test's installer: the interpreter on the recording window with real files, plus temporary
// folders to run in.

#include "Interpreter.h"
#include "ui/qt/LocalFiles.h"
#include "ui/recording/RecordingPlatform.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace installer::test {

struct Installer {
    RecordingPlatform platform;
    LocalFiles files;
    Interpreter interpreter;
    std::ostringstream log; // what the fault reports wrote to standard error

    explicit Installer(int64_t workBetweenEvents = Interpreter::kDefaultWorkBetweenEvents)
        : interpreter(platform, files, workBetweenEvents) {
        platform.attach(interpreter);
        interpreter.setLog(log);
    }
    // Loads the script from memory and delivers `ticks` ticks.
    void run(std::string_view script, int ticks = 1);

    std::optional<int32_t> intVar(const Bytes& name) const;
    std::optional<Bytes> strVar(const Bytes& name) const;
    ControlId control(const Bytes& name) const { return interpreter.controls().controlNamed(name); }
};

// The line fault message as shown for `line`.
Bytes lineErrorText(int32_t line);

// A fresh folder that is also the current directory while the object lives.
class TemporaryFolder {
  public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

// Runs `work` in a child process and tells whether it returned true there. `unprivileged` drops to
// the user nobody (so file permissions hold even when the tests run as root; the current folder is
// opened to everyone first); `fileSizeLimit` > 0 makes larger writes fail as on a full disk.
struct ChildOptions {
    bool unprivileged = false;
    long fileSizeLimit = 0;
};
bool inChildProcess(ChildOptions options, const std::function<bool()>& work);

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, std::string_view bytes);
// Deterministic bytes of every value, so a shifted or dropped piece shows.
std::string patternBytes(size_t size);

} // namespace installer::test
