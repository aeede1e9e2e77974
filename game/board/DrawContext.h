#pragma once
// The drawing commands of one paint; the shell carries them out on its own surface.

#include "board/Geometry.h"
#include "board/Picture.h"

#include <string_view>

namespace karuvo {

class DrawContext {
  public:
    virtual ~DrawContext() = default;
    // Copies the picture's top-left `size` pixels 1:1 to `target`.
    virtual void copyPicture(const Picture& picture, Point target, Size size) = 0;
    // Copies `source` of the picture scaled into `target`.
    virtual void stretchPicture(const Picture& picture, const Rect& source, const Rect& target) = 0;
    virtual void setTextColor(Color color) = 0;
    // Draws UTF-8 text with its top-left corner at `topLeft`, on an opaque box of the background.
    // Text wider than `maxWidth` pixels is cut short with an ellipsis.
    virtual void textOut(Point topLeft, std::string_view text, int maxWidth) = 0;
    // Outlines `rect` with a frame `thickness` pixels wide, drawn inside the rectangle.
    virtual void frameRect(const Rect& rect, Color color, int thickness) = 0;
};

} // namespace karuvo
