/*
 * Turns a scale into the frame's pixel size and steps down from the wanted scale until that size
 * fits the room.
 */
#include "play/FrameFit.h"

#include "play/GameWindow.h"

namespace karuvo {

namespace {

long long roundedDivision(long long numerator, long long denominator) {
    return (numerator + denominator / 2) / denominator;
}

// One side of the frame: the chrome as drawn, the rest of the layout at the frame's scale.
int frameLength(int layout, int chrome, int scale, int unit, int chromeScale) {
    // Layout 600, chrome 50, scale 150 and unit 100: with chromeScale 100 the content is 55000,
    // which gives 825 and a length of 875; with chromeScale 150 it is 85000, which gives 850 and
    // 900.
    const long long content =
        static_cast<long long>(layout) * chromeScale - static_cast<long long>(chrome) * unit;
    return chrome + static_cast<int>(roundedDivision(content * scale,
                                                     static_cast<long long>(unit) * chromeScale));
}

bool fits(Size frame, Size room) {
    return frame.width <= room.width && frame.height <= room.height;
}

} // namespace

Size frameSizeAt(int scale, int unit, Size chrome, int chromeScale) {
    return Size{frameLength(kFrameOuterSize.width, chrome.width, scale, unit, chromeScale),
                frameLength(kFrameOuterSize.height, chrome.height, scale, unit, chromeScale)};
}

int largestScaleThatFits(int wanted, int unit, Size room, Size chrome, int chromeScale) {
    // Counting down makes the first fit the largest. A wanted scale at or below the unit skips the
    // loop.
    for (int scale = wanted; scale > unit; --scale)
        if (fits(frameSizeAt(scale, unit, chrome, chromeScale), room))
            return scale;
    return unit;
}

} // namespace karuvo
