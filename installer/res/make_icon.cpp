// Draws the installer's icon: a script page with lines of text, and before it an open box with
// an arrow going into it. Written as SVG and as PNGs at the sizes desktops ask for:
//
//   make_icon <icon folder>
//
// The output is committed beside this file (installer/res/icons); run the build target
// `installer_icon_regenerate` after changing this program.
#include "icons/IconSet.h"

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <cstdio>

namespace {

// The script: a sheet with a folded corner and four lines of text, the second one indented like a
// command's arguments.
void paintPage(QPainter& painter) {
    QPainterPath sheet;
    sheet.moveTo(4, 2);
    sheet.lineTo(17, 2);
    sheet.lineTo(22, 7);
    sheet.lineTo(22, 24);
    sheet.lineTo(4, 24);
    sheet.closeSubpath();
    painter.setPen(QPen(QColor(90, 90, 100), 1));
    painter.setBrush(QColor(250, 250, 245));
    painter.drawPath(sheet);
    painter.setBrush(QColor(215, 215, 210));
    painter.drawPolygon(QPolygonF({QPointF(17, 2), QPointF(17, 7), QPointF(22, 7)}));
    painter.setPen(QPen(QColor(40, 90, 170), 1.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(7, 8), QPointF(14, 8));
    painter.drawLine(QPointF(9, 12), QPointF(19, 12));
    painter.drawLine(QPointF(7, 16), QPointF(17, 16));
}

// The box the script installs into, seen slightly from above, and the arrow going into it.
void paintBox(QPainter& painter) {
    painter.setPen(QPen(QColor(110, 70, 30), 1));
    painter.setBrush(QColor(205, 150, 85));
    painter.drawRect(QRectF(12, 19, 17, 11));
    painter.setBrush(QColor(170, 115, 55));
    painter.drawPolygon(
        QPolygonF({QPointF(12, 19), QPointF(15, 15.5), QPointF(26, 15.5), QPointF(29, 19)}));
    painter.setPen(QPen(QColor(20, 100, 40), 1));
    painter.setBrush(QColor(60, 170, 80));
    painter.drawPolygon(
        QPolygonF({QPointF(18.5, 9), QPointF(22.5, 9), QPointF(22.5, 16), QPointF(26, 16),
                   QPointF(20.5, 23), QPointF(15, 16), QPointF(18.5, 16)}));
}

// The icon on a 32 by 32 canvas, painted the same way into a bitmap of any size and into the SVG.
void paintIcon(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    paintPage(painter);
    paintBox(painter);
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icon <icon folder>\n");
        return 2;
    }
    const QDir icons(QString::fromLocal8Bit(argv[1]));
    if (!icons.mkpath(".")) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    return icons::writeIconSet(paintIcon, icons, QStringLiteral("tarvendi-installer"),
                               QStringLiteral("Tarvendi Installer"))
               ? 0
               : 1;
}
