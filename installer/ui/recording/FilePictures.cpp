/*
 * Brings the base's picture table into step with the disk before each load, then lets the base
 * decide by that table.
 */
#include "ui/recording/FilePictures.h"

namespace installer {

int64_t FilePictures::loadPicture(const Bytes& fileName) {
    const LocalPath file = localName_(fileName);
    const FileFacts facts = file.empty() ? FileFacts() : factsOf(file);
    const bool exists = facts.kind == FileFacts::Kind::RegularFile;
    if (exists && fileStartsWith(file, "BM"))
        addPicture(fileName, int64_t(facts.size));
    else
        removePicture(fileName);
    // The base has already cleared its loaded picture when it throws; only the message is replaced
    // here.
    try {
        return RecordingPlatform::loadPicture(fileName);
    } catch (const PlatformError&) {
        throw PlatformError(exists ? "Bitmap image is not valid: \"" + fileName + "\""
                                   : "Cannot open file \"" + fileName + "\"");
    }
}

} // namespace installer
