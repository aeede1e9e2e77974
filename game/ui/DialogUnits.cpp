/*
 * Measures a font once and converts dialog units to pixels in whole numbers, dropping fractions.
 */
#include "ui/DialogUnits.h"

#include <QFontMetrics>
#include <algorithm>

namespace karuvo {

namespace {
// The average width of the letters, the usual measure of a dialog font's character width.
int averageLetterWidth(const QFontMetrics& metrics) {
    static const QString letters =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Dividing 52 letters' width by 26 gives twice the average, and the rest rounds it: 338 pixels
    // give 13, then 14 / 2 = 7 for an average of 6.5.
    return (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
}
} // namespace

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    m_baseWidth = std::max(1, averageLetterWidth(metrics));
    m_baseHeight = std::max(1, metrics.height());
}

int DialogUnits::xToPixels(int units) const {
    // Multiplying first keeps precision: 43 units at base width 6 give 258 / 4 = 64, not 43 * 1.
    return units * m_baseWidth / 4;
}
int DialogUnits::yToPixels(int units) const {
    return units * m_baseHeight / 8;
}

QRect DialogUnits::toPixels(const QRect& units) const {
    return QRect(xToPixels(units.x()), yToPixels(units.y()), xToPixels(units.width()),
                 yToPixels(units.height()));
}

QSize DialogUnits::toPixels(const QSize& units) const {
    return QSize(xToPixels(units.width()), yToPixels(units.height()));
}

} // namespace karuvo
