#include "ui/qt/QtDrawContext.h"

#include "ui/qt/Contrast.h"
#include "ui/qt/QtPictures.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace karuvo {

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QRect toQRect(const Rect& rect) {
    return QRect(rect.left, rect.top, rect.width, rect.height);
}

QtDrawContext::QtDrawContext(QPainter& painter, const QtPictures& pictures,
                             const QColor& textBackground)
    : painter_(painter), pictures_(pictures), textBackground_(textBackground) {}

void QtDrawContext::copyPicture(const Picture& picture, Point target, Size size) {
    // A missing picture draws nothing; its loss has been reported where it was loaded.
    drawPicture(picture, QRect(0, 0, size.width, size.height),
                QRect(QPoint(target.x, target.y), QSize(size.width, size.height)));
}

void QtDrawContext::stretchPicture(const Picture& picture, const Rect& source, const Rect& target) {
    // An empty source cell comes from a sheet that never loaded: there is nothing to scale.
    if (!source.isEmpty())
        drawPicture(picture, toQRect(source), toQRect(target));
}

// How many pixels of the surface one pixel of the layout covers: the screen's device pixel ratio
// times the window's zoom.
qreal QtDrawContext::pixelsPerLayoutPixel() const {
    return painter_.device()->devicePixelRatioF() * painter_.worldTransform().m11();
}

// The surface's width in the layout's pixels.
int QtDrawContext::layoutWidth() const {
    return static_cast<int>(painter_.device()->width() / painter_.worldTransform().m11());
}

namespace {

bool isWhole(qreal value) {
    return std::abs(value - std::round(value)) < 1e-6;
}

} // namespace

// Zoomed, a picture is drawn from its art scaled once for this size and copied pixel for pixel,
// rather than scaled again on every paint. Only where the card falls on whole pixels of the
// surface, as it does at every zoom the menu offers; elsewhere the painter scales it as it goes.
bool QtDrawContext::drawScaledArt(const Picture& picture, const QRect& source,
                                  const QRect& target) {
    const QTransform world = painter_.worldTransform();
    if (world.type() != QTransform::TxScale)
        return false;
    const QRectF onSurface = world.mapRect(QRectF(target));
    const qreal ratio = painter_.device()->devicePixelRatioF();
    const QRectF pixels(onSurface.topLeft() * ratio, onSurface.size() * ratio);
    if (!isWhole(pixels.left()) || !isWhole(pixels.top()) || !isWhole(pixels.width()) ||
        !isWhole(pixels.height()))
        return false;
    // At the surface's own ratio, the part covers exactly the pixels it was scaled for.
    const QImage* art = pictures_.scaledArt(picture, source, pixels.size().toSize(), ratio);
    if (!art)
        return false;
    painter_.save();
    painter_.setWorldTransform(QTransform());
    painter_.drawImage(onSurface.topLeft(), *art);
    painter_.restore();
    return true;
}

// Where the layout is drawn larger than its pixels, on a screen of a device pixel ratio above 1 or
// zoomed, the picture's art for twice the size is drawn, so that it stays sharp; `source` is in
// the pixels of the picture's own size.
void QtDrawContext::drawPicture(const Picture& picture, const QRect& source, const QRect& target) {
    if (drawScaledArt(picture, source, target))
        return;
    // Asked only where it is drawn larger, for asking reads the art.
    const QImage* sharp = pixelsPerLayoutPixel() > 1 ? pictures_.sharpImage(picture) : nullptr;
    if (sharp) {
        painter_.drawImage(
            QRectF(target), *sharp,
            QRectF(source.x() * 2, source.y() * 2, source.width() * 2, source.height() * 2));
        return;
    }
    const QImage* image = pictures_.image(picture);
    if (!image)
        return;
    if (source.size() == target.size())
        painter_.drawImage(target.topLeft(), *image, source);
    else
        painter_.drawImage(target, *image, source);
}

void QtDrawContext::setTextColor(Color color) {
    textColor_ = readableOn(QColor(color.red, color.green, color.blue), textBackground_);
}

// The name takes what room the texts around it leave, within the given width and the surface.
void QtDrawContext::textOut(Point topLeft, std::string_view before, std::string_view name,
                            std::string_view after, int maxWidth) {
    const QFontMetrics metrics = painter_.fontMetrics();
    const QString head = fromUtf8(before);
    const QString tail = fromUtf8(after);
    const int room = std::min(maxWidth, layoutWidth() - topLeft.x) -
                     metrics.horizontalAdvance(head) - metrics.horizontalAdvance(tail);
    const QString shown =
        head + metrics.elidedText(fromUtf8(name), Qt::ElideRight, std::max(0, room)) + tail;
    const QRect box(QPoint(topLeft.x, topLeft.y),
                    QSize(metrics.horizontalAdvance(shown), metrics.height()));
    painter_.fillRect(box, textBackground_);
    painter_.setPen(textColor_);
    painter_.drawText(QPoint(topLeft.x, topLeft.y + metrics.ascent()), shown);
}

void QtDrawContext::frameRect(const Rect& rect, Color color, int thickness) {
    const QRect outer = toQRect(rect);
    const QColor shade(color.red, color.green, color.blue);
    const QRect inner = outer.adjusted(thickness, thickness, -thickness, -thickness);
    painter_.fillRect(QRect(outer.left(), outer.top(), outer.width(), thickness), shade);
    painter_.fillRect(QRect(outer.left(), inner.bottom() + 1, outer.width(), thickness), shade);
    painter_.fillRect(QRect(outer.left(), inner.top(), thickness, inner.height()), shade);
    painter_.fillRect(QRect(inner.right() + 1, inner.top(), thickness, inner.height()), shade);
}

} // namespace karuvo
