#include "ui/qt/Zoom.h"

#include "play/GameWindow.h"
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
    if (percent <= kNormalZoom)
        return true;
    const long width = static_cast<long>(kFrameOuterSize.width) * percent / kNormalZoom;
    const long height = static_cast<long>(kFrameOuterSize.height) * percent / kNormalZoom;
    return width <= available.width && height <= available.height;
}

int zoomThatFits(int wanted, Size available) {
    int chosen = kNormalZoom;
    for (const int percent : kZoomPercents) {
        if (percent <= wanted && zoomFits(percent, available))
            chosen = percent;
    }
    return chosen;
}

} // namespace karuvo
