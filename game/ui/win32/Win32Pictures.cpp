#include "ui/win32/Win32Pictures.h"

#include "ui/win32/WideText.h"

namespace karuvo {

namespace {

void DeleteHeld(HBITMAP bitmap) {
    if (bitmap)
        DeleteObject(bitmap);
}

} // namespace

Win32Pictures::~Win32Pictures() {
    for (const auto& [id, held] : bitmaps_) {
        DeleteHeld(held.bitmap);
        DeleteHeld(held.doubleSize);
    }
}

Picture Win32Pictures::hold(HBITMAP bitmap, int resourceId) {
    if (!bitmap)
        return {};
    BITMAP size{};
    GetObjectW(bitmap, sizeof size, &size);
    bitmaps_[++lastId_] = Held{bitmap, resourceId};
    return {lastId_, Size{size.bmWidth, size.bmHeight}};
}

Picture Win32Pictures::builtInPicture(int resourceId) {
    return hold(decoder_.builtIn(resourceId), resourceId);
}

// A section keeps the file's own pixels whatever the screen's depth.
Picture Win32Pictures::loadPictureFile(const std::string& fileName) {
    return hold(static_cast<HBITMAP>(LoadImageW(nullptr, Wide(fileName).c_str(), IMAGE_BITMAP, 0, 0,
                                                LR_LOADFROMFILE | LR_CREATEDIBSECTION)),
                0);
}

void Win32Pictures::release(const Picture& picture) {
    const auto found = bitmaps_.find(picture.id);
    if (found == bitmaps_.end())
        return;
    DeleteHeld(found->second.bitmap);
    DeleteHeld(found->second.doubleSize);
    bitmaps_.erase(found);
}

HBITMAP Win32Pictures::bitmap(const Picture& picture) const {
    const auto found = bitmaps_.find(picture.id);
    return found == bitmaps_.end() ? nullptr : found->second.bitmap;
}

// Decoded on first use: a screen of 96 DPI never needs it, and the face sheet's is large.
HBITMAP Win32Pictures::doubleSizeBitmap(const Picture& picture) const {
    const auto found = bitmaps_.find(picture.id);
    if (found == bitmaps_.end() || found->second.resourceId == 0)
        return nullptr;
    const Held& held = found->second;
    if (!held.doubleSizeRead) {
        held.doubleSize = decoder_.doubleSize(held.resourceId);
        held.doubleSizeRead = true;
    }
    return held.doubleSize;
}

} // namespace karuvo
