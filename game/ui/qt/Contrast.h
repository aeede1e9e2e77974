#pragma once
// Text colours that stay readable on a dark palette: the game's pure red, blue and green were
// chosen for a white window and nearly vanish on a dark grey one.

#include <QColor>

namespace karuvo {

// The contrast of two colours as the accessibility guidelines measure it, 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);
// A background darker than mid grey, as a dark theme's window is.
bool isDark(const QColor& background);
// `text` as it is on a light background; on a dark one, lightened just enough for a contrast of
// at least 4.5 : 1.
QColor readableOn(const QColor& text, const QColor& background);

} // namespace karuvo
