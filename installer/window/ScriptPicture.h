#pragma once
// The one picture a script shows (p3): remembered with its place, and drawn again at every
// repaint. Only names ending in a lowercase p (".bmp") are pictures; anything else is remembered
// and passed over.

#include "Basics.h"
#include "window/Platform.h"

#include <cstdint>

namespace installer {

class ScriptPicture {
  public:
    explicit ScriptPicture(Platform& window) : window_(window) {}

    // Forgets the current picture (p3 does so before it reads its arguments).
    void forget();
    // Remembers the picture and draws it at once. A picture that fails to load throws
    // PlatformError and is left out of repaints from then on.
    void show(const Bytes& file, int32_t x, int32_t y);
    // Draws it again after the window was erased; throws like show(), once.
    void repaint();

    const Bytes& file() const { return file_; }
    // Bytes read by every load so far, for the run's count of work.
    int64_t bytesLoaded() const { return bytesLoaded_; }
    int32_t x() const { return x_; }
    int32_t y() const { return y_; }

  private:
    void DrawPicture();

    Platform& window_;
    Bytes file_;
    int32_t x_ = 0;
    int32_t y_ = 0;
    bool broken_ = false; // the last picture failed to load: repaints skip it
    int64_t bytesLoaded_ = 0;
};

} // namespace installer
