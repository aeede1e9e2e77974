// The window and its picture: size, place, and one bitmap drawn again at every repaint.

#include "script/TForm1.h"

namespace installer {

namespace {
void maximiseWithoutFrame(Platform& platform) {
    platform.setBorderStyle(BorderStyle::None);
    platform.setWindowState(WindowState::Maximized);
}
} // namespace

// p 1 "width,height": a value below 1 maximises the window without a frame. Each value takes effect
// as soon as it is read.
void TForm1::SetWindowSize() {
    platform_.setBorderStyle(BorderStyle::Single);
    platform_.setWindowState(WindowState::Normal);
    CheckArgStart();
    const int32_t width = ReadIntField(',');
    if (argumentsCutShort())
        return;
    if (width < 1)
        maximiseWithoutFrame(platform_);
    else
        platform_.setWidth(width);
    const int32_t height = ReadIntField('"');
    if (argumentsCutShort())
        return;
    if (height < 1)
        maximiseWithoutFrame(platform_);
    else
        platform_.setHeight(height);
}

// p 2 "left,top": moves only a window in its normal state.
void TForm1::MoveWindow() {
    CheckArgStart();
    const int32_t left = ReadIntField(',');
    if (argumentsCutShort())
        return;
    if (platform_.windowState() == WindowState::Normal)
        platform_.setLeft(left);
    const int32_t top = ReadIntField('"');
    if (argumentsCutShort())
        return;
    if (platform_.windowState() == WindowState::Normal)
        platform_.setTop(top);
}

// p 3 "file,x,y": the picture is remembered even when it cannot be drawn. One that fails to load
// is reported once, by the platform's error report, and then left out of repaints.
void TForm1::ShowPicture() {
    pictureFile_.clear();
    pictureBroken_ = false;
    Bytes file;
    CheckArgStart();
    ReadStrField(',', file);
    const int32_t x = ReadIntField(',');
    const int32_t y = ReadIntField('"');
    if (argumentsCutShort())
        return;
    pictureFile_ = file;
    pictureX_ = x;
    pictureY_ = y;
    try {
        DrawPicture(pictureFile_, pictureX_, pictureY_);
    } catch (const PlatformError&) {
        pictureBroken_ = true;
        throw;
    }
}

// Only names ending in a lowercase p (".bmp") are pictures; anything else is passed over.
void TForm1::DrawPicture(const Bytes& file, int32_t x, int32_t y) {
    if (file.empty() || file.back() != 'p')
        return;
    platform_.loadPicture(file);
    platform_.drawPicture(x, y);
}

void TForm1::FormPaint() {
    if (pictureBroken_)
        return;
    try {
        DrawPicture(pictureFile_, pictureX_, pictureY_);
    } catch (const PlatformError& error) {
        pictureBroken_ = true;
        reportEscapedError(error);
    }
}

} // namespace installer
