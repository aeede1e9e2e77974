#pragma once
// The bitmaps behind the game's picture handles: built-in ones from the program's resources by
// number (see PictureDecoder), and Windows bitmap files the player names, loaded by the system's
// own loader. A built-in picture also has its art at twice the size, decoded the first time a
// denser screen than 96 DPI asks for it.

#include "board/Picture.h"
#include "ui/win32/PictureDecoder.h"

#include <map>
#include <windows.h>

namespace karuvo {

class Win32Pictures : public PictureSource {
  public:
    explicit Win32Pictures(HINSTANCE instance) : decoder_(instance) {}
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
    // The program's one decoder, for the dialogs' own pictures.
    PictureDecoder& decoder() const { return decoder_; }

  private:
    struct Held {
        HBITMAP bitmap = nullptr;
        int resourceId = 0; // of a built-in picture; 0 for a file
        mutable HBITMAP doubleSize = nullptr;
        mutable bool doubleSizeRead = false;
    };
    Picture hold(HBITMAP bitmap, int resourceId);

    mutable PictureDecoder decoder_;
    std::map<int, Held> bitmaps_;
    int lastId_ = 0;
};

} // namespace karuvo
