#pragma once
// The game's drawing calls carried out with a QPainter.

#include "play/ViewPlatform.h"

class QPainter;

namespace karuvo {

class QtDrawContext : public DrawContext {
  public:
    // `textBackground` fills the box behind each text, as the view's own background would.
    QtDrawContext(QPainter& painter, const QColor& textBackground);

    void copyPicture(const QImage& picture, QPoint target, QSize size) override;
    void stretchPicture(const QImage& picture, const QRect& source, const QRect& target) override;
    void setTextColor(const QColor& color) override;
    void textOut(QPoint topLeft, const QString& text) override;

  private:
    QPainter& m_painter;
    QColor m_textBackground;
    QColor m_textColor = Qt::black;
};

} // namespace karuvo
