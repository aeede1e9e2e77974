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
    // Draws the UTF-8 text `before` + `name` + `after` with its top-left corner at `topLeft`, on an
    // opaque box of the background. When it is wider than `maxWidth` pixels, the name is cut
    // short with an ellipsis, so that the texts around it (a score, a caption) still show.
    virtual void textOut(Point topLeft, std::string_view before, std::string_view name,
                         std::string_view after, int maxWidth) = 0;
    // Outlines `rect` with a frame `thickness` pixels wide, drawn inside the rectangle.
    virtual void frameRect(const Rect& rect, Color color, int thickness) = 0;
};

} // namespace karuvo
