#pragma once
// The bitmaps behind the game's picture handles: built-in ones from the program's resources by
// number, kept there as the PNG files of the Linux build and decoded by the system's imaging
// component, and Windows bitmap files the player names, loaded by the system's own loader. A
// built-in picture also has its art at twice the size, decoded the first time a denser screen than
// 96 DPI asks for it.

#include "board/Picture.h"

#include <cstddef>
#include <map>
#include <windows.h>

namespace karuvo {

class Win32Pictures : public PictureSource {
  public:
    explicit Win32Pictures(HINSTANCE instance) : instance_(instance) {}
    ~Win32Pictures() override;
    Win32Pictures(const Win32Pictures&) = delete;
    Win32Pictures& operator=(const Win32Pictures&) = delete;

    Picture builtInPicture(int resourceId) override;
    Picture loadPictureFile(const std::string& fileName) override;
    void release(const Picture& picture) override;

    // The bitmap behind a handle; null for no picture or one already released.
    HBITMAP bitmap(const Picture& picture) const;
    // The picture's art at twice its size; null when it has none (a player's file).
    HBITMAP doubleSizeBitmap(const Picture& picture) const;

  private:
    struct Held {
        HBITMAP bitmap = nullptr;
        int resourceId = 0; // of a built-in picture; 0 for a file
        mutable HBITMAP doubleSize = nullptr;
        mutable bool doubleSizeRead = false;
    };
    Picture hold(HBITMAP bitmap, int resourceId);

    HINSTANCE instance_;
    std::map<int, Held> bitmaps_;
    int lastId_ = 0;
};

// An image file's pixels (a PNG) in a 24-bit section, for the caller to delete; null if the bytes
// are no picture the system can decode.
HBITMAP DecodePicture(const void* data, std::size_t size);
// A built-in bitmap by its resource number, for the caller to delete; null if there is none or
// it cannot be decoded.
HBITMAP LoadBuiltInBitmap(HINSTANCE instance, int resourceId);
// The built-in bitmap drawn at twice the size, for the caller to delete; null if there is none.
HBITMAP LoadDoubleSizeBitmap(HINSTANCE instance, int resourceId);

} // namespace karuvo
