#pragma once
// The game's drawing commands carried out with GDI on a paint's device context: pictures copied
// 1:1 with BitBlt from their art kept at the screen's scale (Win32Pictures::scaledArt), texts in
// the context's own font, which the caller made at the screen's size. It lives for one paint.
// The commands are in the layout's pixels; the context maps them to the screen's pixels itself,
// each edge to the nearest pixel, so that nothing is scaled while painting.

#include "board/DrawContext.h"

#include <windows.h>

namespace karuvo {

class Win32Pictures;

class GdiDrawContext : public DrawContext {
  public:
    // `dpi`: the screen's. `clientWidth`: where the window's client area ends on the right, in
    // the screen's pixels; text stops there.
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
    // The picture's part `sourceRect` copied into the screen's pixels of `target`.
    void drawPicture(const Picture& picture, const Rect& sourceRect, const Rect& target);
    // A coordinate or a rectangle of the layout in the screen's pixels.
    int onScreen(int layout) const;
    RECT onScreen(const Rect& rect) const;

    HDC dc_;
    const Win32Pictures& pictures_;
    int clientWidth_;
    UINT dpi_;
    HDC source_ = nullptr;
    HBITMAP selected_ = nullptr;
    HGDIOBJ original_ = nullptr; // the memory DC's own bitmap, put back before it is deleted
};

} // namespace karuvo
