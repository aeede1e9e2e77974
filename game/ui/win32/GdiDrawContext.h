#pragma once
// The game's drawing commands carried out with GDI on a paint's device context: pictures copied
// from a memory DC with BitBlt and StretchBlt, texts in the context's own font. It lives for one
// paint. The commands are in the layout's pixels; on a screen of more than 96 DPI the context maps
// them to the screen (the paint's mapping mode) and draws each built-in picture from its art at
// twice the size.

#include "board/DrawContext.h"

#include <utility>
#include <windows.h>

namespace karuvo {

class Win32Pictures;

class GdiDrawContext : public DrawContext {
  public:
    // `dpi`: the screen's, which the DC is mapped to. `clientWidth`: where the window's client
    // area ends on the right, in the layout's pixels; text stops there.
    GdiDrawContext(HDC dc, const Win32Pictures& pictures, int clientWidth, UINT dpi);
    ~GdiDrawContext() override;
    GdiDrawContext(const GdiDrawContext&) = delete;
    GdiDrawContext& operator=(const GdiDrawContext&) = delete;

    void copyPicture(const Picture& picture, Point target, Size size) override;
    void stretchPicture(const Picture& picture, const Rect& sourceRect,
                        const Rect& target) override;
    void setTextColor(Color color) override;
    void textOut(Point topLeft, std::string_view before, std::string_view name,
                 std::string_view after, int maxWidth) override;
    void frameRect(const Rect& rect, Color color, int thickness) override;

  private:
    // The memory DC holding the picture, or null when there is no such picture. One memory DC
    // serves the whole paint: the 64 backs are copied from one selection.
    HDC source(HBITMAP bitmap);
    // The picture's art for this screen and how many of its pixels one pixel of the layout is.
    std::pair<HBITMAP, int> art(const Picture& picture) const;

    HDC dc_;
    const Win32Pictures& pictures_;
    int clientWidth_;
    UINT dpi_;
    HDC source_ = nullptr;
    HBITMAP selected_ = nullptr;
    HGDIOBJ original_ = nullptr; // the memory DC's own bitmap, put back before it is deleted
};

} // namespace karuvo
