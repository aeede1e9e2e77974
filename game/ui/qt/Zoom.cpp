/*
 * Settles which zoom percentage to use, falling back to 100 when the store or the screen rules out
 * another.
 */
#include "ui/qt/Zoom.h"

#include "play/FrameFit.h"
#include "play/SettingsStore.h"

#include <algorithm>

namespace karuvo {

int storedZoom(const SettingsStore& settings) {
    const int stored = settings.readInt(kZoomSection, kZoomEntry, kNormalZoom);
    const bool offered =
        std::find(kZoomPercents.begin(), kZoomPercents.end(), stored) != kZoomPercents.end();
    return offered ? stored : kNormalZoom;
}

bool zoomFits(int percent, Size available) {
    return percent <= largestScaleThatFits(percent, kNormalZoom, available);
}

int zoomThatFits(int wanted, Size available) {
    int chosen = kNormalZoom;
    for (const int percent : kZoomPercents) {
        // The percentages ascend, so the last match is the largest: with 200 wanted and room for
        // 150, 150 wins.
        if (percent <= wanted && zoomFits(percent, available))
            chosen = percent;
    }
    return chosen;
}

} // namespace karuvo
