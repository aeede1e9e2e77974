#include "ui/qt/PictureButton.h"

#include "ui/qt/Contrast.h"

#include <QPainter>
#include <QPen>
#include <algorithm>

namespace karuvo {

namespace {
constexpr int kFocusFrameWidth = 2;
}

// On a dark palette the pictures' white ground would stand out as a white box: it takes the
// dialog's own colour there. On a light palette the pictures show exactly as drawn.
QImage PictureButton::shownPicture() const {
    const QColor ground = palette().color(QPalette::Window);
    if (!isDark(ground))
        return picture_;
    QImage shown = picture_.convertToFormat(QImage::Format_RGB32);
    const QRgb white = qRgb(255, 255, 255);
    for (int y = 0; y < shown.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
        std::replace(line, line + shown.width(), white, ground.rgb());
    }
    return shown;
}

PictureButton::PictureButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
}

void PictureButton::setPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

QSize PictureButton::sizeHint() const {
    return picture_.deviceIndependentSize().toSize();
}

// The picture as it is; while the keyboard is on it, a frame in the highlight colour along its
// edge (a style's focus frame may tint the whole picture).
void PictureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!picture_.isNull())
        painter.drawImage(QRectF(rect()), shownPicture());
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), kFocusFrameWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

} // namespace karuvo
