#pragma once
// What the build-time picture tools share: an application icon painted on a 32 × 32 canvas,
// written as the scalable icon and as PNGs at the sizes desktops' icon themes ask for.

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgGenerator>
#include <cstdio>

namespace icons {

// Paints the icon on a canvas of 32 × 32 units.
using PaintIcon = void (*)(QPainter&);

inline QImage renderIcon(PaintIcon paint, int size) {
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.scale(size / 32.0, size / 32.0);
    paint(painter);
    return icon;
}

inline bool savePng(const QImage& image, const QDir& folder, const QString& name) {
    const QString path = folder.filePath(name);
    if (image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

inline bool saveScalableIcon(PaintIcon paint, const QDir& folder, const QString& name,
                             const QString& title) {
    const QString path = folder.filePath(name);
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(32, 32));
    svg.setViewBox(QRect(0, 0, 32, 32));
    svg.setTitle(title);
    QPainter painter;
    if (!painter.begin(&svg)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    paint(painter);
    return painter.end();
}

// NAME.svg, and NAME-SIZE.png at each size a hicolor theme has a folder for.
inline bool writeIconSet(PaintIcon paint, const QDir& folder, const QString& name,
                         const QString& title) {
    bool ok = saveScalableIcon(paint, folder, name + ".svg", title);
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        ok = ok && savePng(renderIcon(paint, size), folder,
                           QStringLiteral("%1-%2.png").arg(name).arg(size));
    return ok;
}

} // namespace icons
