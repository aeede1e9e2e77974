#pragma once
// A test's installer: the interpreter on the recording window with real files, plus temporary
// folders to run in.

#include "Directives.h" // patternBytes
#include "Interpreter.h"
#include "TemporaryFolder.h"
#include "RecordingPlatform.h"

#ifdef _WIN32
#include "files/Win32Files.h"
#else
#include "ui/qt/LocalFiles.h"
#endif

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace installer::test {

// p6's files as the real program on this system has them; both give localFileName as well.
#ifdef _WIN32
using SystemFiles = Win32Files;
#else
using SystemFiles = LocalFiles;
#endif

struct Installer {
    RecordingPlatform platform;
    SystemFiles files;
    Interpreter interpreter;
    StringSink log; // what the fault reports wrote to standard error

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

// Hears a copy's pieces as the interpreter does, and answers "stop" from piece `stopAt` on.
class PieceRecorder : public CopyProgress {
  public:
    explicit PieceRecorder(size_t stopAt = std::numeric_limits<size_t>::max()) : stopAt_(stopAt) {}
    bool keepCopying(int64_t bytesMoved) override {
        pieces.push_back(bytesMoved);
        return pieces.size() < stopAt_;
    }
    int64_t total() const;
    int64_t largest() const;

    std::vector<int64_t> pieces;

  private:
    size_t stopAt_;
};

// The line fault message as shown for `line`.
Bytes lineErrorText(int32_t line);

// Runs `p 6 "source,destination"` on a script's second line; true when that failed and was reported
// as line 2, the window closed and nothing after it ran.
// Runs `p 6 "source,destination"` on its second line; the line written to standard error when it
// was reported as line 2 (and nothing ran after it), otherwise nothing.
std::optional<std::string> copyReport(const std::string& source, const std::string& destination);
bool copyIsReported(const std::string& source, const std::string& destination);
// Runs one p6 and tells whether it went through without a report.
bool copies(const std::string& source, const std::string& destination);

std::string readFile(const std::filesystem::path& path);
// Every entry of a folder, hidden ones too, sorted; the names are the bytes on the disk.
std::vector<std::string> entriesOf(const std::filesystem::path& folder = ".");
void writeFile(const std::filesystem::path& path, std::string_view bytes);

} // namespace installer::test
