/*
 * Measures contrast from the relative luminance of two sRGB colours, and on a dark background
 * mixes a text colour with white until it can be read. Alpha plays no part.
 */
#include "ui/qt/Contrast.h"

#include <algorithm>
#include <cmath>

namespace karuvo {

namespace {

constexpr double kReadableContrast = 4.5;

// Undoes the sRGB encoding of a channel from 0 to 1, since luminance is a sum of linear light.
double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor& colour) {
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

QColor towardsWhite(const QColor& colour, double share) {
    const auto mix = [share](int channel) {
        return static_cast<int>(std::lround(channel + (255 - channel) * share));
    };
    return QColor(mix(colour.red()), mix(colour.green()), mix(colour.blue()));
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    // Sorting the two makes the argument order irrelevant and the result at least 1; white with
    // black gives 1.05 / 0.05 = 21.
    const double lighter = std::max(relativeLuminance(a), relativeLuminance(b));
    const double darker = std::min(relativeLuminance(a), relativeLuminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

bool isDark(const QColor& background) {
    // The limit is in linear light: grey 117 of 255 is still dark, 118 is not.
    return relativeLuminance(background) < 0.18;
}

// Lightens in small steps, so that the colour keeps as much of its hue as it can.
QColor readableOn(const QColor& text, const QColor& background) {
    if (!isDark(background))
        return text;
    // Steps of 5 %, from the unchanged colour at 0 to white at 20. Below isDark's limit white
    // reaches over 1.05 / 0.23, about 4.56, so raising that limit could put 4.5 out of reach.
    constexpr int steps = 20;
    for (int step = 0; step <= steps; ++step) {
        const QColor candidate = towardsWhite(text, double(step) / steps);
        if (contrastRatio(candidate, background) >= kReadableContrast)
            return candidate;
    }
    return Qt::white;
}

} // namespace karuvo
