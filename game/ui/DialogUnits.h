#pragma once
// Dialog layouts are given in dialog units: a quarter of the font's average character width
// across and an eighth of its height down, so a dialog grows with its font.

#include <QFont>
#include <QRect>
#include <QSize>

namespace karuvo {

class DialogUnits {
  public:
    explicit DialogUnits(const QFont& font);

    QRect toPixels(const QRect& units) const;
    QSize toPixels(const QSize& units) const;
    int xToPixels(int units) const;
    int yToPixels(int units) const;

    int baseWidth() const { return m_baseWidth; }
    int baseHeight() const { return m_baseHeight; }

  private:
    int m_baseWidth;
    int m_baseHeight;
};

} // namespace karuvo
