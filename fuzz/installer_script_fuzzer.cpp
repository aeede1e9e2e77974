// Any byte sequence as install.ini must end in runs that finish, wait or report: no crash, no
// out-of-bounds read, no undefined behaviour. The recording window stands in for the real one;
// its close box is "pressed" after a few event rounds, which ends even the loops a script makes
// itself. Copies go to memory, never to the disk.

#include "Interpreter.h"
#include "ui/recording/RecordingPlatform.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

using installer::Bytes;
using installer::Interpreter;
using installer::RecordingPlatform;

constexpr int64_t kWorkBetweenEvents = 4096;
constexpr int kEventRoundsBeforeClose = 8;
constexpr int kRounds = 4;

// A file system in memory: p6 copies a known file, or fails.
class MemoryFiles : public installer::FileSystem {
  public:
    MemoryFiles() { files_["source.bin"] = "content"; }
    void copyFile(const Bytes& source, const Bytes& destination) override {
        const auto it = files_.find(source);
        if (it == files_.end() || destination.empty() || files_.size() > 64)
            throw installer::PlatformError("cannot copy");
        files_[destination] = it->second;
    }

  private:
    std::map<Bytes, Bytes> files_;
};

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
    MemoryFiles files;
    Interpreter interpreter(platform, files, kWorkBetweenEvents);
    platform.attach(interpreter);

    interpreter.startFromBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    for (int round = 0; round < kRounds && !platform.closed(); ++round) {
        platform.tick();
        platform.repaint();
        clickEverything(platform);
    }
    return 0;
}
