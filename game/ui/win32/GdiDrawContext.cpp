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
    : dc_(dc), pictures_(pictures), clientWidth_(clientWidth), dpi_(dpi) {}

GdiDrawContext::~GdiDrawContext() {
    if (!source_)
        return;
    SelectObject(source_, original_);
    DeleteDC(source_);
}

int GdiDrawContext::onScreen(int layout) const {
    return ToScreen(layout, dpi_);
}

// Each edge on its own pixel: neighbouring cards share their edges however the scale rounds.
RECT GdiDrawContext::onScreen(const Rect& rect) const {
    return {onScreen(rect.left), onScreen(rect.top), onScreen(rect.right()),
            onScreen(rect.bottom())};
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

void GdiDrawContext::drawPicture(const Picture& picture, const Rect& sourceRect,
                                 const Rect& target) {
    const RECT area = onScreen(target);
    const Size pixels{int(area.right - area.left), int(area.bottom - area.top)};
    if (const HDC from = source(pictures_.scaledArt(picture, sourceRect, pixels)))
        BitBlt(dc_, area.left, area.top, pixels.width, pixels.height, from, 0, 0, SRCCOPY);
}

void GdiDrawContext::copyPicture(const Picture& picture, Point target, Size size) {
    drawPicture(picture, Rect({0, 0}, size), Rect(target, size));
}

void GdiDrawContext::stretchPicture(const Picture& picture, const Rect& sourceRect,
                                    const Rect& target) {
    if (!sourceRect.isEmpty())
        drawPicture(picture, sourceRect, target);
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
    const int left = onScreen(topLeft.x);
    const int width = std::min(onScreen(maxWidth), clientWidth_ - left);
    const int room = width - TextWidth(dc_, head) - TextWidth(dc_, tail);
    const std::wstring text = head + FittedName(dc_, Wide(name), std::max(0, room)) + tail;
    TextOutW(dc_, left, onScreen(topLeft.y), text.c_str(), int(text.size()));
}

// With the DC's own brush, whose colour is set rather than a brush made for every frame.
void GdiDrawContext::frameRect(const Rect& rect, Color color, int thickness) {
    const Rect bands[] = {
        {rect.left, rect.top, rect.width, thickness},
        {rect.left, rect.bottom() - thickness, rect.width, thickness},
        {rect.left, rect.top, thickness, rect.height},
        {rect.right() - thickness, rect.top, thickness, rect.height},
    };
    const HBRUSH brush = static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
    const COLORREF before = SetDCBrushColor(dc_, RGB(color.red, color.green, color.blue));
    for (const Rect& band : bands) {
        const RECT area = onScreen(band);
        FillRect(dc_, &area, brush);
    }
    SetDCBrushColor(dc_, before);
}

} // namespace karuvo
