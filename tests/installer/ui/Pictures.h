#pragma once
// Small bitmaps made on the spot, and a look at what the window really shows.

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

namespace installer::test {

inline bool writeBitmap(const QString& path, QColor color, QSize size = QSize(4, 3)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image.save(path, "BMP");
}

// What the widget shows, painted the way the window system would ask for it.
inline QColor shownAt(QWidget& widget, int x, int y) {
    return widget.grab().toImage().pixelColor(x, y);
}

} // namespace installer::test
