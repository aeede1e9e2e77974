#include "ui/win32/Win32Pictures.h"

#include "ui/win32/WideText.h"

namespace karuvo {

HBITMAP LoadBuiltInBitmap(HINSTANCE instance, int resourceId) {
    return static_cast<HBITMAP>(LoadImageW(instance, MAKEINTRESOURCEW(resourceId), IMAGE_BITMAP, 0,
                                           0, LR_CREATEDIBSECTION));
}

Win32Pictures::~Win32Pictures() {
    for (const auto& [id, bitmap] : bitmaps_)
        DeleteObject(bitmap);
}

Picture Win32Pictures::hold(HBITMAP bitmap) {
    if (!bitmap)
        return {};
    BITMAP size{};
    GetObjectW(bitmap, sizeof size, &size);
    bitmaps_[++lastId_] = bitmap;
    return {lastId_, Size{size.bmWidth, size.bmHeight}};
}

Picture Win32Pictures::builtInPicture(int resourceId) {
    return hold(LoadBuiltInBitmap(instance_, resourceId));
}

// A section keeps the file's own pixels whatever the screen's depth.
Picture Win32Pictures::loadPictureFile(const std::string& fileName) {
    return hold(static_cast<HBITMAP>(LoadImageW(nullptr, Wide(fileName).c_str(), IMAGE_BITMAP, 0, 0,
                                                LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
}

void Win32Pictures::release(const Picture& picture) {
    const auto found = bitmaps_.find(picture.id);
    if (found == bitmaps_.end())
        return;
    DeleteObject(found->second);
    bitmaps_.erase(found);
}

HBITMAP Win32Pictures::bitmap(const Picture& picture) const {
    const auto found = bitmaps_.find(picture.id);
    return found == bitmaps_.end() ? nullptr : found->second;
}

} // namespace karuvo
