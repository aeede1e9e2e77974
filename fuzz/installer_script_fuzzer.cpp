// Any byte sequence as install.ini must end in runs that finish, wait or report: no crash, no
// out-of-bounds read, no undefined behaviour. The recording window stands in for the real one;
// its close box is "pressed" after a few event rounds, which ends even the loops a script makes
// itself. Copies go to memory, never to the disk.

#include "script/TForm1.h"
#include "ui/recording/RecordingPlatform.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace {

using installer::ComponentId;
using installer::kNoComponent;
using installer::RecordingPlatform;
using installer::TForm1;

constexpr int64_t kWorkBetweenEvents = 4096;
constexpr int kEventRoundsBeforeClose = 8;
constexpr int kRounds = 4;

// A file system in memory: p6 copies a known file, or fails.
class MemoryFiles {
  public:
    MemoryFiles() { files_["source.bin"] = "content"; }
    bool copy(const std::filesystem::path& source, const std::filesystem::path& destination) {
        const auto it = files_.find(source.string());
        if (it == files_.end() || destination.empty() || files_.size() > 64)
            return false;
        files_[destination.string()] = it->second;
        return true;
    }

  private:
    std::map<std::string, std::string> files_;
};

ComponentId firstBoundControl(const RecordingPlatform& platform) {
    for (const auto& [id, control] : platform.controls())
        if (control.action != kNoComponent)
            return id;
    return kNoComponent;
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
    TForm1 form(platform, kWorkBetweenEvents);
    form.useFileCopier([&](const auto& source, const auto& destination) {
        return files.copy(source, destination);
    });
    platform.attach(form);

    form.FormCreateFromBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    for (int round = 0; round < kRounds && !platform.closed(); ++round) {
        platform.tick();
        platform.repaint();
        platform.click(firstBoundControl(platform));
    }
    form.FormDestroy();
    return 0;
}
