#pragma once
// Pictures as the logic sees them: a handle and a size. The pixels stay with the shell, which
// hands out the handles and draws them; the logic only says which picture goes where.

#include "board/Geometry.h"

#include <string>

namespace karuvo {

// A picture held by a PictureSource; id 0 means no picture (it failed to load).
struct Picture {
    int id = 0;
    Size size;
    bool valid() const { return id != 0; }
    friend bool operator==(const Picture&, const Picture&) = default;
};

// Loads pictures for the logic and keeps their pixels until they are released.
class PictureSource {
  public:
    virtual ~PictureSource() = default;
    // A built-in picture by its resource number (131 face sheet, 133 card back, ...).
    virtual Picture builtInPicture(int resourceId) = 0;
    // A bitmap file by its name as the user typed it (UTF-8); no picture if it cannot be read.
    virtual Picture loadPictureFile(const std::string& fileName) = 0;
    // The picture is no longer used; releasing no picture does nothing.
    virtual void release(const Picture& picture) = 0;
};

} // namespace karuvo
