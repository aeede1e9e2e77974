#include "ui/QtDrawContext.h"

#include <QFontMetrics>
#include <QPainter>

namespace karuvo {

QtDrawContext::QtDrawContext(QPainter& painter, const QColor& textBackground)
    : m_painter(painter), m_textBackground(textBackground) {}

void QtDrawContext::copyPicture(const QImage& picture, QPoint target, QSize size) {
    // A missing picture draws nothing; its loss has been reported where it was loaded.
    if (picture.isNull())
        return;
    m_painter.drawImage(target, picture, QRect(QPoint(0, 0), size));
}

void QtDrawContext::stretchPicture(const QImage& picture, const QRect& source,
                                   const QRect& target) {
    // An empty source cell comes from a sheet that never loaded: there is nothing to scale.
    if (picture.isNull() || source.isEmpty())
        return;
    m_painter.drawImage(target, picture, source);
}

void QtDrawContext::setTextColor(const QColor& color) {
    m_textColor = color;
}

void QtDrawContext::textOut(QPoint topLeft, const QString& text) {
    const QFontMetrics metrics = m_painter.fontMetrics();
    const QRect box(topLeft, QSize(metrics.horizontalAdvance(text), metrics.height()));
    m_painter.fillRect(box, m_textBackground);
    m_painter.setPen(m_textColor);
    m_painter.drawText(QPoint(topLeft.x(), topLeft.y() + metrics.ascent()), text);
}

} // namespace karuvo
