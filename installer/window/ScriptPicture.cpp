/*
 * Draws one remembered picture at once and again on repaints; a failure stops the repaints until
 * forget() clears the mark, so forget() comes before the next show().
 */
#include "window/ScriptPicture.h"

namespace installer {

void ScriptPicture::forget() {
    file_.clear();
    broken_ = false;
}

void ScriptPicture::show(const Bytes& file, int32_t x, int32_t y) {
    file_ = file;
    x_ = x;
    y_ = y;
    DrawPicture();
}

void ScriptPicture::repaint() {
    if (!broken_)
        DrawPicture();
}

void ScriptPicture::DrawPicture() {
    // back() needs a non-empty name, so emptiness is tested first.
    if (file_.empty() || file_.back() != 'p')
        return;
    try {
        bytesLoaded_ += window_.loadPicture(file_);
        window_.drawPicture(x_, y_);
    } catch (const PlatformError&) {
        broken_ = true;
        throw;
    }
}

} // namespace installer
