#pragma once
// How a length is carried from one DPI to another, case by case. The installer and the game share
// no code, so each keeps its own `Rescaled` in ui/win32/ScreenDpi.h; both test programs run this
// one table through their own copy, and the two cannot drift apart unseen.

#include <climits>

namespace screen_dpi_cases {

struct RescaleCase {
    int length;
    unsigned to;
    unsigned from;
    int expected; // length * to / from, rounded to the nearest, half away from zero
};

inline constexpr RescaleCase kRescaleCases[] = {
    {0, 144, 96, 0},
    {100, 144, 96, 150},
    {1, 144, 96, 2},   // 1.5
    {-1, 144, 96, -2}, // -1.5
    {3, 120, 96, 4},   // 3.75
    {5, 120, 96, 6},   // 6.25
    {150, 96, 144, 100},
    {100, 96, 125, 77}, // 76.8
    {7, 96, 192, 4},    // 3.5
    {-7, 96, 192, -4},
    {1073741823, 192, 96, INT_MAX - 1}, // the largest that fits
    // Beyond what an int holds the result stays the largest (or smallest) one: a window far too
    // big rather than one of -1 pixels.
    {1073741824, 192, 96, INT_MAX},
    {INT_MAX, 192, 96, INT_MAX},
    {INT_MIN, 192, 96, INT_MIN},
    {INT_MAX, 96, 192, 1073741824}, // 1073741823.5
    {INT_MIN, 96, 96, INT_MIN},
};

} // namespace screen_dpi_cases
