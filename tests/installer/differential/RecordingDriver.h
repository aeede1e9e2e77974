#pragma once
// The recording window under the differential test: the interpreter on RecordingPlatform with the
// system's own files, ticked until the script rests, as the core tests run it.

#include "RecordingPlatform.h"
#include "WindowDriver.h"
#include "files/FileSystem.h"
#include "ui/memory/PictureFiles.h"

#include <memory>
#include <sstream>

namespace installer::test {

// A window state as the observations and the fixtures spell it.
const char* nameOf(WindowState state);

class RecordingDriver : public WindowDriver {
  public:
    // The size of the window as the program's form has it at start.
    static constexpr int kStartWidth = 387;
    static constexpr int kStartHeight = 315;
    // Ticks without rest after which a script counts as running for good.
    static constexpr int kPatience = 10000;

    // `files` and `localName`: this system's p6 and its names, as the real program has them.
    RecordingDriver(std::unique_ptr<FileSystem> files, LocalName localName);

    void start(Observation& journal) override;
    Settled settle() override;
    std::vector<std::string> clickAt(int x, int y) override;
    std::pair<int, int> centreOf(const std::string& control) override;
    void type(const std::string& control, const std::string& text) override;
    std::string windowLine(const std::string& expected) override;
    std::vector<std::string> controlLines() override;
    std::string standardError() const override { return log_.str(); }
    Interpreter& interpreter() override { return interpreter_; }

  private:
    void noteBox(Observation& journal);

    std::unique_ptr<FileSystem> files_;
    RecordingPlatform platform_;
    Interpreter interpreter_;
    ClickWitness witness_{interpreter_};
    StringSink log_;
    size_t messagesSeen_ = 0;
    size_t errorReportsSeen_ = 0;
    bool shown_ = false;
};

} // namespace installer::test
