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
    dropScaledArt();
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
    bitmaps_[++lastId_] = Held{bitmap, resourceId, true};
    return {lastId_, Size{size.bmWidth, size.bmHeight}};
}

// Only its size now: the face sheet, the largest, is not drawn until a card is turned.
Picture Win32Pictures::builtInPicture(int resourceId) {
    Size size;
    if (!decoder_.builtInSize(resourceId, size.width, size.height))
        return {};
    bitmaps_[++lastId_] = Held{nullptr, resourceId, false};
    return {lastId_, size};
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
    dropScaledArt(picture.id);
    DeleteHeld(found->second.bitmap);
    DeleteHeld(found->second.doubleSize);
    bitmaps_.erase(found);
}

HBITMAP Win32Pictures::bitmap(const Picture& picture) const {
    const auto found = bitmaps_.find(picture.id);
    if (found == bitmaps_.end())
        return nullptr;
    const Held& held = found->second;
    if (!held.read) {
        held.bitmap = decoder_.builtIn(held.resourceId);
        held.read = true;
    }
    return held.bitmap;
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

// A missing picture is remembered as none too, so that it is not looked for on every paint.
HBITMAP Win32Pictures::scaledArt(const Picture& picture, const Rect& source, Size pixels) const {
    const ScaledKey key{picture.id,    source.left,  source.top,   source.width,
                        source.height, pixels.width, pixels.height};
    const auto found = scaled_.find(key);
    if (found != scaled_.end())
        return found->second;
    const HBITMAP made = scale(picture, source, pixels);
    scaled_.emplace(key, made);
    return made;
}

// Averaged rather than thinned out (the halftone mode, which asks for the brush origin), from the
// double-size art when it is drawn larger than its own pixels, so that it stays sharp.
HBITMAP Win32Pictures::scale(const Picture& picture, const Rect& source, Size pixels) const {
    if (source.isEmpty() || pixels.width <= 0 || pixels.height <= 0)
        return nullptr;
    const bool larger = pixels.width > source.width || pixels.height > source.height;
    const HBITMAP sharp = larger ? doubleSizeBitmap(picture) : nullptr;
    const HBITMAP art = sharp ? sharp : bitmap(picture);
    const int factor = sharp ? 2 : 1;
    if (!art)
        return nullptr;
    const HDC screen = GetDC(nullptr);
    HBITMAP scaled = CreateCompatibleBitmap(screen, pixels.width, pixels.height);
    const HDC from = CreateCompatibleDC(screen);
    const HDC to = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    if (scaled && from && to) {
        const HGDIOBJ fromBefore = SelectObject(from, art);
        const HGDIOBJ toBefore = SelectObject(to, scaled);
        const int width = source.width * factor, height = source.height * factor;
        if (width == pixels.width && height == pixels.height) {
            BitBlt(to, 0, 0, width, height, from, source.left * factor, source.top * factor,
                   SRCCOPY);
        } else {
            SetStretchBltMode(to, HALFTONE);
            SetBrushOrgEx(to, 0, 0, nullptr);
            StretchBlt(to, 0, 0, pixels.width, pixels.height, from, source.left * factor,
                       source.top * factor, width, height, SRCCOPY);
        }
        SelectObject(to, toBefore);
        SelectObject(from, fromBefore);
    }
    for (const HDC dc : {from, to})
        if (dc)
            DeleteDC(dc);
    if (scaled && !(from && to)) {
        DeleteObject(scaled);
        scaled = nullptr;
    }
    return scaled;
}

void Win32Pictures::dropScaledArt() {
    for (const auto& [key, bitmap] : scaled_)
        DeleteHeld(bitmap);
    scaled_.clear();
}

void Win32Pictures::dropScaledArt(int pictureId) {
    for (auto kept = scaled_.begin(); kept != scaled_.end();) {
        if (std::get<0>(kept->first) == pictureId) {
            DeleteHeld(kept->second);
            kept = scaled_.erase(kept);
        } else {
            ++kept;
        }
    }
}

} // namespace karuvo
