#pragma once
// The bitmaps behind the game's picture handles: built-in ones from the program's resources by
// number, and Windows bitmap files the player names, both loaded by the system's own loader.

#include "board/Picture.h"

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

  private:
    Picture hold(HBITMAP bitmap);

    HINSTANCE instance_;
    std::map<int, HBITMAP> bitmaps_;
    int lastId_ = 0;
};

// A built-in bitmap by its resource number, for the caller to delete; null if there is none.
HBITMAP LoadBuiltInBitmap(HINSTANCE instance, int resourceId);

} // namespace karuvo
