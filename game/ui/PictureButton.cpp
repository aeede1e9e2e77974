#include "ui/PictureButton.h"

#include <QPainter>
#include <QPen>

namespace karuvo {

namespace {
constexpr int kFocusFrameWidth = 2;
}

PictureButton::PictureButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
}

void PictureButton::setPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

QSize PictureButton::sizeHint() const {
    return picture_.size();
}

// The picture as it is; while the keyboard is on it, a frame in the highlight colour along its
// edge (a style's focus frame may tint the whole picture).
void PictureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!picture_.isNull())
        painter.drawImage(QPoint(0, 0), picture_, rect());
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), kFocusFrameWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

} // namespace karuvo
