#pragma once
// The game's drawing commands carried out with GDI on a paint's device context: pictures copied
// from a memory DC with BitBlt and StretchBlt, texts in the context's own font.

#include "board/DrawContext.h"

#include <windows.h>

namespace karuvo {

class Win32Pictures;

class GdiDrawContext : public DrawContext {
  public:
    GdiDrawContext(HDC dc, const Win32Pictures& pictures) : dc_(dc), pictures_(pictures) {}

    void copyPicture(const Picture& picture, Point target, Size size) override;
    void stretchPicture(const Picture& picture, const Rect& source, const Rect& target) override;
    void setTextColor(Color color) override;
    void textOut(Point topLeft, std::string_view before, std::string_view name,
                 std::string_view after, int maxWidth) override;
    void frameRect(const Rect& rect, Color color, int thickness) override;

  private:
    // Runs `copy` with the picture selected into a memory DC made for this one copy.
    template <class Copy> void withPicture(const Picture& picture, Copy copy);

    HDC dc_;
    const Win32Pictures& pictures_;
};

} // namespace karuvo
