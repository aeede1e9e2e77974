// Any byte sequence as install.ini must end in runs that finish, wait or report: no crash, no
// out-of-bounds read, no undefined behaviour. The recording window stands in for the real one;
// its close box is "pressed" after a few event rounds, which ends even the loops a script makes
// itself. p6 copies real files with the real copy, inside a folder of the fuzzer's own that holds
// the awkward kinds of file (sparse, FIFO, dangling link, executable, a "j?rgen" folder); names
// that could reach outside it are refused before the copy, and what a run created is removed after
// it. The checker reads the same bytes without running them and must end on every one of them,
// and the run is traced, so that the trace's field listener is read along.
//
// The check is also held to the run (CheckOracle): a run that faults where the check found nothing,
// or an error the check reports inside a command a run carried out, stops the fuzzer. An input
// that starts with a byte from 0xF0 up says in its next two bytes how many times the rest is
// repeated (up to 256 KiB in all), so that small inputs reach lines of many thousand commands and
// scripts of hundreds of kilobytes; fuzz/seeds holds such inputs.

#include "CheckOracle.h"
#include "Interpreter.h"
#include "Trace.h"
#include "check/ScriptCheck.h"
#include "ui/qt/LocalFiles.h"
#include "RecordingPlatform.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace {

using installer::Bytes;
using installer::Interpreter;
using installer::RecordingPlatform;

constexpr int64_t kWorkBetweenEvents = 4096;
constexpr int kEventRoundsBeforeClose = 8;
constexpr int kRounds = 4;
constexpr size_t kLargestScript = size_t{256} << 10;

namespace fs = std::filesystem;

// The folder the copies run in, made once per fuzzing process. The current directory stays as it
// is: libFuzzer reads and writes its corpus by relative names.
class Sandbox {
  public:
    Sandbox() {
        std::string pattern = (fs::temp_directory_path() / "installer-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        root_ = pattern;
        std::ofstream(root_ / "source.bin") << "content";
        std::ofstream(root_ / "run.sh") << "#!/bin/sh\n";
        fs::permissions(root_ / "run.sh", fs::perms::owner_all | fs::perms::group_read);
        std::ofstream(root_ / "sparse.bin").close();
        fs::resize_file(root_ / "sparse.bin", 1 << 16);
        ::mkfifo((root_ / "fifo").c_str(), 0644);
        fs::create_symlink("nowhere/missing.txt", root_ / "dangling");
        fs::create_directories(root_ / "dir" / "sub");
        fs::create_directory(root_ / "j?rgen");
        for (const auto& entry : fs::recursive_directory_iterator(root_))
            fixture_.insert(entry.path());
    }
    // The script's name for a file in the sandbox (a Windows name: backslash separators).
    Bytes nameInside(const Bytes& name) const { return root_.string() + "\\" + name; }
    // Removes whatever a run created, deepest first.
    void restore() const {
        std::vector<fs::path> created;
        for (const auto& entry : fs::recursive_directory_iterator(root_))
            if (!fixture_.count(entry.path()))
                created.push_back(entry.path());
        for (auto it = created.rbegin(); it != created.rend(); ++it)
            fs::remove_all(*it);
    }

  private:
    fs::path root_;
    std::set<fs::path> fixture_;
};

// The real copy, kept inside the sandbox: absolute names and ".." never reach it.
class SandboxedFiles : public installer::FileSystem {
  public:
    explicit SandboxedFiles(const Sandbox& sandbox) : sandbox_(sandbox) {}
    using installer::FileSystem::copyFile;
    installer::CopyResult copyFile(const Bytes& source, const Bytes& destination,
                                   installer::CopyProgress& progress,
                                   std::unique_ptr<installer::CopyUndo>* undo) override {
        if (!inside(source) || !inside(destination))
            throw installer::PlatformError("outside the sandbox");
        return files_.copyFile(sandbox_.nameInside(source), sandbox_.nameInside(destination),
                               progress, undo);
    }

  private:
    static bool inside(const Bytes& name) {
        return name.empty() || (name[0] != '/' && name[0] != '\\' &&
                                name.find("..") == Bytes::npos && name.find(':') == Bytes::npos);
    }
    const Sandbox& sandbox_;
    installer::LocalFiles files_;
};

// An input that starts with a byte of kRepeatMark or above is a repeat count in its next two bytes
// and a body after them, repeated; any other input is the script itself.
constexpr uint8_t kRepeatMark = 0xF0;
std::string scriptOf(const uint8_t* data, size_t size) {
    if (size < 3 || data[0] < kRepeatMark)
        return std::string(reinterpret_cast<const char*>(data), size);
    const size_t repeats = size_t{data[1]} | (size_t{data[2]} << 8);
    const std::string_view body(reinterpret_cast<const char*>(data + 3), size - 3);
    std::string script(body);
    for (size_t i = 1;
         i < repeats && !body.empty() && script.size() + body.size() <= kLargestScript; ++i)
        script += body;
    return script;
}

void holdTheCheckToTheRun(const std::string& script, installer::FileSystem& files) {
    installer::test::OracleSetup setup;
    setup.files = &files;
    setup.pictures = {"logo.bmp"};
    setup.sourceExists = [](const Bytes&) { return false; };
    setup.workBetweenEvents = kWorkBetweenEvents;
    setup.eventsCallsBeforeClose = kEventRoundsBeforeClose;
    const std::vector<std::string> disagreements =
        installer::test::checkDisagreements(script, setup);
    if (disagreements.empty())
        return;
    for (const std::string& disagreement : disagreements)
        std::fprintf(stderr, "check and run disagree: %s\n", disagreement.c_str());
    std::abort();
}

// Clicks every control, bound or not, as an impatient user would.
void clickEverything(RecordingPlatform& platform) {
    std::vector<installer::ControlId> ids;
    for (const auto& [id, control] : platform.controls())
        ids.push_back(id);
    for (const installer::ControlId id : ids)
        platform.click(id);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RecordingPlatform platform;
    platform.addPicture("logo.bmp");
    platform.closeAtEventsCall = kEventRoundsBeforeClose;
    platform.whileMessageBoxOpen = [&] { platform.deliverTick(); };
    platform.whileProcessingEvents = [&] {
        platform.deliverTick();
        platform.repaint();
    };
    static const Sandbox sandbox;
    SandboxedFiles files(sandbox);
    installer::StringSink log;
    Interpreter interpreter(platform, files, kWorkBetweenEvents);
    interpreter.setLog(log);
    installer::ScriptTrace trace(interpreter, log);
    interpreter.setObserver(&trace);
    platform.attach(interpreter);

    const std::string script = scriptOf(data, size);
    holdTheCheckToTheRun(script, files);
    sandbox.restore();
    interpreter.startFromBytes(script);
    for (int round = 0; round < kRounds && !platform.closed(); ++round) {
        platform.tick();
        platform.repaint();
        clickEverything(platform);
    }
    sandbox.restore();
    return 0;
}
