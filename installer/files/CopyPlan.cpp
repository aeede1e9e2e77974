#include "files/CopyPlan.h"

namespace installer {

namespace {

using File = CopyFailure::File;

constexpr const char* kItself = "it is the source itself";

// The room a file of `bytes` takes: whole blocks.
uint64_t roomOf(uint64_t bytes, uint64_t blockSize) {
    return (bytes + blockSize - 1) / blockSize * blockSize;
}

// The script's name as the copy takes it, or the failure the copy reports for it. The empty name
// stays empty: the system finds no such file.
std::optional<CopyFailure> localNameOf(const Bytes& scriptName, File file, LocalPath& local) {
    local = localFileName(scriptName);
    if (local.empty() && !scriptName.empty())
        return unnameable(file);
    return std::nullopt;
}

} // namespace

std::optional<CopyFailure> CopyPlan::add(const Bytes& source, const Bytes& destination,
                                         ScriptPlace place) {
    LocalPath from, to;
    if (auto failure = localNameOf(source, File::Source, from))
        return failure;
    if (auto failure = localNameOf(destination, File::Destination, to))
        return failure;
    PlannedCopy copy;
    copy.source = source;
    copy.destination = destination;
    copy.place = place;
    const auto sourceMade = from.empty() ? made_.end() : made_.find(host_.fileKey(from));
    const bool fromPlan = sourceMade != made_.end();
    // A source the plan makes is not on the disk yet: only the destination can be looked at.
    CopyPreview preview = host_.preview(fromPlan ? LocalPath() : from, to);
    if (preview.failure)
        return preview.failure;
    copy.bytes = fromPlan ? sourceMade->second.bytes : preview.sourceBytes;
    if (fromPlan)
        copy.sourceMadeAt = sourceMade->second.place;
    copy.replaces = preview.replaces;
    copy.replacedBytes = preview.replacedBytes;
    const std::string destinationKey = host_.fileKey(to);
    if (fromPlan && sourceMade->first == destinationKey)
        return CopyFailure{File::Destination, "cannot copy onto", kItself};
    if (const auto earlier = made_.find(destinationKey); earlier != made_.end()) {
        copy.replaces = true;
        copy.replacedBytes = earlier->second.bytes;
    }
    if (auto failure = takeRoom(preview.folder, copy))
        return failure;
    made_[destinationKey] = {copy.bytes, place, fromPlan ? sourceMade->second.origin : from};
    totalBytes_ += copy.bytes;
    ++copies_;
    last_ = std::move(copy);
    return std::nullopt;
}

LocalPath CopyPlan::standIn(const LocalPath& name) {
    if (name.empty() || made_.empty())
        return name;
    const auto made = made_.find(host_.fileKey(name));
    return made == made_.end() ? name : made->second.origin;
}

// The new file is written whole beside the one it replaces; only then does the old one's room
// come free.
std::optional<CopyFailure> CopyPlan::takeRoom(const LocalPath& folder, const PlannedCopy& copy) {
    const SpaceFacts space = host_.spaceOf(folder);
    if (!space.whyNot.empty())
        return CopyFailure{File::Destination, "cannot create", space.whyNot};
    auto [found, isNew] = rooms_.try_emplace(space.volume);
    Room& room = found->second;
    if (isNew)
        room = {space.freeBytes, space.blockSize ? space.blockSize : 1};
    const uint64_t needed = roomOf(copy.bytes, room.blockSize);
    if (needed > room.freeBytes)
        return CopyFailure{File::Destination, "cannot write",
                           "no space left on its file system: the copy needs " +
                               std::to_string(needed) + " bytes, the copies before it leave " +
                               std::to_string(room.freeBytes)};
    room.freeBytes -= needed;
    if (copy.replaces && !keepsReplaced_)
        room.freeBytes += roomOf(copy.replacedBytes, room.blockSize);
    return std::nullopt;
}

} // namespace installer
