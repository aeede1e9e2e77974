/*
 * Judges a picture by its file facts and first two bytes alone and answers with the file's size,
 * decoding nothing.
 */
#include "ui/memory/PictureFiles.h"

namespace installer {

int64_t PictureFiles::load(const Bytes& fileName) {
    const LocalPath file = localName_(fileName);
    // An empty path never reaches factsOf.
    const FileFacts facts = file.empty() ? FileFacts() : factsOf(file);
    if (facts.kind != FileFacts::Kind::RegularFile)
        throw PlatformError("Cannot open file \"" + fileName + "\"");
    if (!fileStartsWith(file, "BM"))
        throw PlatformError("Bitmap image is not valid: \"" + fileName + "\"");
    return int64_t(facts.size);
}

} // namespace installer
