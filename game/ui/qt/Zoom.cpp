#include "ui/qt/Zoom.h"

#include "play/SettingsStore.h"

#include <algorithm>

namespace karuvo {

int storedZoom(const SettingsStore& settings) {
    const int stored = settings.readInt(kZoomSection, kZoomEntry, kNormalZoom);
    const bool offered =
        std::find(kZoomPercents.begin(), kZoomPercents.end(), stored) != kZoomPercents.end();
    return offered ? stored : kNormalZoom;
}

} // namespace karuvo
