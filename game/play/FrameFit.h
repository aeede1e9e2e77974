#pragma once
// How large the game's frame is shown: the largest scale that the screen's room for windows
// holds whole. A scale is `scale` / `unit` of the layout's pixels: a percentage of zoom where the
// unit is 100, a DPI where the unit is the layout's 96.

#include "board/Geometry.h"

namespace karuvo {

// The frame's outer size (kFrameOuterSize) at `scale`. `chrome` is the part the system draws
// (caption, menu) and sizes for its own scale, `chromeScale`, whatever the frame's: it keeps
// its pixels, and the content inside it takes the rest. At `chromeScale` the whole frame is
// kFrameOuterSize scaled exactly.
Size frameSizeAt(int scale, int unit, Size chrome, int chromeScale);
inline Size frameSizeAt(int scale, int unit) {
    return frameSizeAt(scale, unit, Size{0, 0}, unit);
}

// The largest scale from `unit` up to `wanted` at which the frame fits `room`. `unit` when none
// does: the layout's own size is the smallest there is.
int largestScaleThatFits(int wanted, int unit, Size room, Size chrome, int chromeScale);
inline int largestScaleThatFits(int wanted, int unit, Size room) {
    return largestScaleThatFits(wanted, unit, room, Size{0, 0}, unit);
}

} // namespace karuvo
