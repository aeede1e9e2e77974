#include "ui/win32/GdiDrawContext.h"

#include "ui/win32/ScreenDpi.h"
#include "ui/win32/WideText.h"
#include "ui/win32/Win32Pictures.h"

#include <algorithm>

namespace karuvo {

namespace {

int TextWidth(HDC dc, const std::wstring& text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
    return size.cx;
}

// `name` as much of it as fits `room` pixels, with an ellipsis when it had to be cut.
std::wstring FittedName(HDC dc, std::wstring name, int room) {
    if (TextWidth(dc, name) <= room)
        return name;
    const std::wstring ellipsis = L"\u2026";
    while (!name.empty() && TextWidth(dc, name + ellipsis) > room)
        name.pop_back();
    return name + ellipsis;
}

} // namespace

GdiDrawContext::GdiDrawContext(HDC dc, const Win32Pictures& pictures, int clientWidth, UINT dpi)
    : dc_(dc), pictures_(pictures), clientWidth_(clientWidth), dpi_(dpi) {
    if (dpi_ == kLayoutDpi)
        return;
    SetMapMode(dc_, MM_ANISOTROPIC);
    SetWindowExtEx(dc_, int(kLayoutDpi), int(kLayoutDpi), nullptr);
    SetViewportExtEx(dc_, int(dpi_), int(dpi_), nullptr);
    // Scaled pictures are averaged rather than thinned out; the mode asks for the brush origin.
    SetStretchBltMode(dc_, HALFTONE);
    SetBrushOrgEx(dc_, 0, 0, nullptr);
}

GdiDrawContext::~GdiDrawContext() {
    if (!source_)
        return;
    SelectObject(source_, original_);
    DeleteDC(source_);
}

std::pair<HBITMAP, int> GdiDrawContext::art(const Picture& picture) const {
    if (dpi_ > kLayoutDpi)
        if (const HBITMAP sharp = pictures_.doubleSizeBitmap(picture))
            return {sharp, 2};
    return {pictures_.bitmap(picture), 1};
}

HDC GdiDrawContext::source(HBITMAP bitmap) {
    // A missing picture draws nothing; its loss was reported where it was loaded.
    if (!bitmap)
        return nullptr;
    if (!source_)
        source_ = CreateCompatibleDC(dc_);
    if (bitmap != selected_) {
        const HGDIOBJ previous = SelectObject(source_, bitmap);
        if (!selected_)
            original_ = previous;
        selected_ = bitmap;
    }
    return source_;
}

void GdiDrawContext::copyPicture(const Picture& picture, Point target, Size size) {
    const auto [bitmap, factor] = art(picture);
    const HDC from = source(bitmap);
    if (!from)
        return;
    if (dpi_ == kLayoutDpi)
        BitBlt(dc_, target.x, target.y, size.width, size.height, from, 0, 0, SRCCOPY);
    else
        StretchBlt(dc_, target.x, target.y, size.width, size.height, from, 0, 0,
                   size.width * factor, size.height * factor, SRCCOPY);
}

// At 96 DPI the context's default stretching mode is kept: the built-in sheet copies 1:1 anyway.
void GdiDrawContext::stretchPicture(const Picture& picture, const Rect& sourceRect,
                                    const Rect& target) {
    if (sourceRect.isEmpty())
        return;
    const auto [bitmap, factor] = art(picture);
    if (const HDC from = source(bitmap))
        StretchBlt(dc_, target.left, target.top, target.width, target.height, from,
                   sourceRect.left * factor, sourceRect.top * factor, sourceRect.width * factor,
                   sourceRect.height * factor, SRCCOPY);
}

void GdiDrawContext::setTextColor(Color color) {
    SetTextColor(dc_, RGB(color.red, color.green, color.blue));
}

// Drawn opaque on the context's background colour, as TextOut does by default. The name is cut
// short with an ellipsis, so that the score after it still shows.
void GdiDrawContext::textOut(Point topLeft, std::string_view before, std::string_view name,
                             std::string_view after, int maxWidth) {
    const std::wstring head = Wide(before);
    const std::wstring tail = Wide(after);
    // The panel reaches past the view's right edge: the name gives way to both limits.
    const int width = std::min(maxWidth, clientWidth_ - topLeft.x);
    const int room = width - TextWidth(dc_, head) - TextWidth(dc_, tail);
    const std::wstring text = head + FittedName(dc_, Wide(name), std::max(0, room)) + tail;
    TextOutW(dc_, topLeft.x, topLeft.y, text.c_str(), int(text.size()));
}

void GdiDrawContext::frameRect(const Rect& rect, Color color, int thickness) {
    const HBRUSH brush = CreateSolidBrush(RGB(color.red, color.green, color.blue));
    const RECT bands[] = {
        {rect.left, rect.top, rect.right(), rect.top + thickness},
        {rect.left, rect.bottom() - thickness, rect.right(), rect.bottom()},
        {rect.left, rect.top, rect.left + thickness, rect.bottom()},
        {rect.right() - thickness, rect.top, rect.right(), rect.bottom()},
    };
    for (const RECT& band : bands)
        FillRect(dc_, &band, brush);
    DeleteObject(brush);
}

} // namespace karuvo
