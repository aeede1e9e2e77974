#include "ui/win32/GdiDrawContext.h"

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

template <class Copy> void GdiDrawContext::withPicture(const Picture& picture, Copy copy) {
    // A missing picture draws nothing; its loss was reported where it was loaded.
    const HBITMAP bitmap = pictures_.bitmap(picture);
    if (!bitmap)
        return;
    const HDC source = CreateCompatibleDC(dc_);
    const HGDIOBJ previous = SelectObject(source, bitmap);
    copy(source);
    SelectObject(source, previous);
    DeleteDC(source);
}

void GdiDrawContext::copyPicture(const Picture& picture, Point target, Size size) {
    withPicture(picture, [&](HDC source) {
        BitBlt(dc_, target.x, target.y, size.width, size.height, source, 0, 0, SRCCOPY);
    });
}

// The context's default stretching mode is kept: the built-in sheet copies 1:1 anyway.
void GdiDrawContext::stretchPicture(const Picture& picture, const Rect& source,
                                    const Rect& target) {
    if (source.isEmpty())
        return;
    withPicture(picture, [&](HDC from) {
        StretchBlt(dc_, target.left, target.top, target.width, target.height, from, source.left,
                   source.top, source.width, source.height, SRCCOPY);
    });
}

void GdiDrawContext::setTextColor(Color color) {
    SetTextColor(dc_, RGB(color.red, color.green, color.blue));
}

// Drawn opaque on the context's background colour, as TextOut does by default.
void GdiDrawContext::textOut(Point topLeft, std::string_view before, std::string_view name,
                             std::string_view after, int maxWidth) {
    const std::wstring head = Wide(before);
    const std::wstring tail = Wide(after);
    const int room = maxWidth - TextWidth(dc_, head) - TextWidth(dc_, tail);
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
