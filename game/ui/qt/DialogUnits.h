#pragma once
// Dialog layouts are given in dialog units: a quarter of the font's average character width
// across and an eighth of its height down, so a dialog grows with its font.

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <initializer_list>

namespace karuvo {

// A text that must fit a width given in dialog units, with `padding` pixels of frame around it.
struct TextInUnits {
    QString text;
    int widthUnits;
    int padding = 0;
};

class DialogUnits {
  public:
    explicit DialogUnits(const QFont& font);
    // The units of `font`, widened where needed so that every text fits its width: layouts made
    // for a narrow font keep their proportions and clip nothing in a wider one.
    DialogUnits(const QFont& font, std::initializer_list<TextInUnits> texts);

    QRect toPixels(const QRect& units) const;
    QSize toPixels(const QSize& units) const;
    int xToPixels(int units) const;
    int yToPixels(int units) const;

    int baseWidth() const { return baseWidth_; }
    int baseHeight() const { return baseHeight_; }

  private:
    int baseWidth_;
    int baseHeight_;
};

} // namespace karuvo
