#pragma once
// The bitmaps behind the game's picture handles: built-in ones from the program's resources by
// number (see PictureDecoder), and Windows bitmap files the player names, loaded by the system's
// own loader. A built-in picture is decoded the first time it is drawn (its size comes from its
// header), so that start-up decodes only what the first paint shows; it also has its art at twice
// the size, decoded the first time a denser screen than 96 DPI asks for it.
//
// What a paint draws comes from art kept at the screen's scale and in the screen's format, so that
// every repaint copies pixels 1:1 and scales nothing: each picture part is scaled once, the first
// time it is drawn at a size, and kept until the view's scale changes.

#include "board/Picture.h"
#include "ui/win32/PictureDecoder.h"

#include <map>
#include <tuple>
#include <windows.h>

namespace karuvo {

class Win32Pictures : public PictureSource {
  public:
    // The decoder starts loading the imaging component at once, while the caller makes its windows.
    explicit Win32Pictures(HINSTANCE instance) : decoder_(instance) { decoder_.prepare(); }
    ~Win32Pictures() override;
    Win32Pictures(const Win32Pictures&) = delete;
    Win32Pictures& operator=(const Win32Pictures&) = delete;

    Picture builtInPicture(int resourceId) override;
    Picture loadPictureFile(const std::string& fileName) override;
    void release(const Picture& picture) override;

    // The bitmap behind a handle, decoded now if it has not been; null for no picture or one
    // already released.
    HBITMAP bitmap(const Picture& picture) const;
    // The picture's art at twice its size; null when it has none (a player's file).
    HBITMAP doubleSizeBitmap(const Picture& picture) const;
    // The part `source` of the picture (in its own pixels) scaled to `pixels`, smoothly and from
    // the double-size art where it is drawn larger, in a bitmap compatible with the screen; made
    // on first use and kept. Null for no picture.
    HBITMAP scaledArt(const Picture& picture, const Rect& source, Size pixels) const;
    // The scale changed: the kept art is of no more use.
    void dropScaledArt();
    // The program's one decoder, for the dialogs' own pictures.
    PictureDecoder& decoder() const { return decoder_; }

  private:
    struct Held {
        mutable HBITMAP bitmap = nullptr;
        int resourceId = 0; // of a built-in picture; 0 for a file
        mutable bool read = false;
        mutable HBITMAP doubleSize = nullptr;
        mutable bool doubleSizeRead = false;
    };
    // A picture's part and the size it is drawn at: (id, left, top, width, height, to width,
    // to height).
    using ScaledKey = std::tuple<int, int, int, int, int, int, int>;

    Picture hold(HBITMAP bitmap, int resourceId);
    HBITMAP scale(const Picture& picture, const Rect& source, Size pixels) const;
    void dropScaledArt(int pictureId);

    mutable PictureDecoder decoder_;
    std::map<int, Held> bitmaps_;
    mutable std::map<ScaledKey, HBITMAP> scaled_;
    int lastId_ = 0;
};

} // namespace karuvo
