#pragma once
// The game's drawing commands carried out with a QPainter.

#include "board/DrawContext.h"

#include <QColor>
#include <QRect>

class QPainter;

namespace karuvo {

class QtPictures;

class QtDrawContext : public DrawContext {
  public:
    // `textBackground` fills the box behind each text, as the view's own background would.
    QtDrawContext(QPainter& painter, const QtPictures& pictures, const QColor& textBackground);

    void copyPicture(const Picture& picture, Point target, Size size) override;
    void stretchPicture(const Picture& picture, const Rect& source, const Rect& target) override;
    void setTextColor(Color color) override;
    void textOut(Point topLeft, std::string_view before, std::string_view name,
                 std::string_view after, int maxWidth) override;
    void frameRect(const Rect& rect, Color color, int thickness) override;

  private:
    void drawPicture(const Picture& picture, const QRect& source, const QRect& target);
    bool drawScaledArt(const Picture& picture, const QRect& source, const QRect& target);
    qreal pixelsPerLayoutPixel() const;
    int layoutWidth() const;

    QPainter& painter_;
    const QtPictures& pictures_;
    QColor textBackground_;
    QColor textColor_ = Qt::black;
};

// Our geometry as Qt's.
QRect toQRect(const Rect& rect);

} // namespace karuvo
