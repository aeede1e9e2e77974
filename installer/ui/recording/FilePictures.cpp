#include "ui/recording/FilePictures.h"

#include <fstream>

namespace installer {

namespace {
bool looksLikeBitmap(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char magic[2] = {};
    return in.read(magic, 2) && magic[0] == 'B' && magic[1] == 'M';
}
} // namespace

int64_t FilePictures::loadPicture(const Bytes& fileName) {
    const std::filesystem::path file = localName_(fileName);
    std::error_code error;
    const bool exists = !file.empty() && std::filesystem::is_regular_file(file, error);
    if (exists && looksLikeBitmap(file))
        addPicture(fileName, int64_t(std::filesystem::file_size(file, error)));
    else
        removePicture(fileName);
    try {
        return RecordingPlatform::loadPicture(fileName);
    } catch (const PlatformError&) {
        throw PlatformError(exists ? "Bitmap image is not valid: \"" + fileName + "\""
                                   : "Cannot open file \"" + fileName + "\"");
    }
}

} // namespace installer
