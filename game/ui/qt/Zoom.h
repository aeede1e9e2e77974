#pragma once
// The zoom of the View menu: the whole fixed layout of the window drawn larger, so that a large
// screen does not show a tiny board. The game keeps working in the layout's own pixels; the shell
// scales what it draws and divides what the mouse reports.

#include "board/Geometry.h"

#include <array>

namespace karuvo {

class SettingsStore;

inline constexpr std::array<int, 3> kZoomPercents{100, 150, 200};
inline constexpr int kNormalZoom = 100;

// Remembered in a section of its own, so the game's stored values stay as they are.
inline constexpr const char* kZoomSection = "View";
inline constexpr const char* kZoomEntry = "Zoom";

// The zoom last chosen; 100 % when none is stored or the store holds one the menu does not offer.
int storedZoom(const SettingsStore& settings);

// Whether the frame at `percent` fits a screen's room for windows of `available`. 100 % counts as
// fitting anywhere: there is no smaller frame to offer.
bool zoomFits(int percent, Size available);
// The zoom to start at: `wanted` where it fits, otherwise the largest that does.
int zoomThatFits(int wanted, Size available);

} // namespace karuvo
