#pragma once
// Small value types for positions, sizes, rectangles and colours in view pixels, so that the
// game's logic needs no toolkit to say where something goes.

#include <cstdint>

namespace karuvo {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
    friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// A rectangle from its top-left corner and its size; right and bottom are exclusive, so a
// rectangle of width 0 holds no point.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    Rect() = default;
    Rect(int l, int t, int w, int h) : left(l), top(t), width(w), height(h) {}
    Rect(Point topLeft, Size size)
        : left(topLeft.x), top(topLeft.y), width(size.width), height(size.height) {}

    int right() const { return left + width; }
    int bottom() const { return top + height; }
    Point topLeft() const { return {left, top}; }
    Size size() const { return {width, height}; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool contains(Point p) const {
        return p.x >= left && p.x < right() && p.y >= top && p.y < bottom();
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// An opaque RGB colour.
struct Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Color&, const Color&) = default;
};

} // namespace karuvo
