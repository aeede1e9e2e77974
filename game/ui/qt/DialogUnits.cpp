/*
 * Measures a font at construction into two base sizes of at least 1 pixel, which the later
 * conversions read. A list of texts can only raise the width and leaves the height alone.
 */
#include "ui/qt/DialogUnits.h"

#include <QFontMetrics>
#include <algorithm>

namespace karuvo {

namespace {
// The average width of the letters, the usual measure of a dialog font's character width.
int averageLetterWidth(const QFontMetrics& metrics) {
    static const QString letters =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Rounds the mean over 52 letters: a total of 390 is 7.5 a letter, and (15 + 1) / 2 gives 8.
    return (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
}
} // namespace

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    baseWidth_ = std::max(1, averageLetterWidth(metrics));
    baseHeight_ = std::max(1, metrics.height());
}

DialogUnits::DialogUnits(const QFont& font, std::initializer_list<TextInUnits> texts)
    : DialogUnits(font) {
    const QFontMetrics metrics(font);
    for (const TextInUnits& fit : texts) {
        // 50 pixels in 30 units need base (200 + 29) / 30 = 7: 30 * 7 / 4 is 52, while a base of 6
        // gives 45.
        const int needed = metrics.horizontalAdvance(fit.text) + fit.padding;
        // Smallest base width w with fit.widthUnits * w / 4 >= needed.
        const int base = (needed * 4 + fit.widthUnits - 1) / std::max(1, fit.widthUnits);
        baseWidth_ = std::max(baseWidth_, base);
    }
}

int DialogUnits::xToPixels(int units) const {
    // Multiplying first keeps the fraction until the end: 7 units at base 6 give 42 / 4 = 10, not
    // 7.
    return units * baseWidth_ / 4;
}
int DialogUnits::yToPixels(int units) const {
    return units * baseHeight_ / 8;
}

QRect DialogUnits::toPixels(const QRect& units) const {
    return QRect(xToPixels(units.x()), yToPixels(units.y()), xToPixels(units.width()),
                 yToPixels(units.height()));
}

QSize DialogUnits::toPixels(const QSize& units) const {
    return QSize(xToPixels(units.width()), yToPixels(units.height()));
}

} // namespace karuvo
