#include "ui/QtDrawContext.h"

#include "ui/QtPictures.h"

#include <QFontMetrics>
#include <QPainter>

namespace karuvo {

QRect toQRect(const Rect& rect) {
    return QRect(rect.left, rect.top, rect.width, rect.height);
}

QtDrawContext::QtDrawContext(QPainter& painter, const QtPictures& pictures,
                             const QColor& textBackground)
    : painter_(painter), pictures_(pictures), textBackground_(textBackground) {}

void QtDrawContext::copyPicture(const Picture& picture, Point target, Size size) {
    // A missing picture draws nothing; its loss has been reported where it was loaded.
    const QImage* image = pictures_.image(picture);
    if (!image)
        return;
    painter_.drawImage(QPoint(target.x, target.y), *image, QRect(0, 0, size.width, size.height));
}

void QtDrawContext::stretchPicture(const Picture& picture, const Rect& source, const Rect& target) {
    // An empty source cell comes from a sheet that never loaded: there is nothing to scale.
    const QImage* image = pictures_.image(picture);
    if (!image || source.isEmpty())
        return;
    painter_.drawImage(toQRect(target), *image, toQRect(source));
}

void QtDrawContext::setTextColor(Color color) {
    textColor_ = QColor(color.red, color.green, color.blue);
}

void QtDrawContext::textOut(Point topLeft, std::string_view text) {
    const QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QFontMetrics metrics = painter_.fontMetrics();
    const QRect box(QPoint(topLeft.x, topLeft.y),
                    QSize(metrics.horizontalAdvance(shown), metrics.height()));
    painter_.fillRect(box, textBackground_);
    painter_.setPen(textColor_);
    painter_.drawText(QPoint(topLeft.x, topLeft.y + metrics.ascent()), shown);
}

} // namespace karuvo
