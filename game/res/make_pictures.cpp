// Draws the game's built-in pictures into PNG files: the face sheet with the numbers 1 to 32, the
// card back, the computer and crossed-out computer, one to three stars and the application icon.
//
//   make_pictures <picture folder> <icon folder>
//
// The icon folder gets the application icon at the sizes desktops ask for, and as SVG.
//
// Digits are drawn as seven-segment shapes rather than with a font, so the pictures come out the
// same on every machine. The output is committed beside this file (game/res/pictures); run the
// build target `karuvo_pictures_regenerate` after changing this program.
#include "icons/IconSet.h"

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

// Segments a to g of a seven-segment digit: top, upper right, lower right, bottom, lower left,
// upper left, middle.
constexpr std::array<unsigned, 10> kSegmentsOfDigit = {
    0b0111111, 0b0000110, 0b1011011, 0b1001111, 0b1100110,
    0b1101101, 0b1111101, 0b0000111, 0b1111111, 0b1101111,
};

// One bar of a seven-segment digit, with pointed ends, from `from` to `to` and `thickness` wide.
QPolygonF segmentBar(QPointF from, QPointF to, double thickness) {
    const QPointF along = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF across(-along.y(), along.x());
    const double half = thickness / 2;
    return QPolygonF({from, from + along * half + across * half, to - along * half + across * half,
                      to, to - along * half - across * half, from + along * half - across * half});
}

// Draws one digit in the box (x, y, w, h).
void drawDigit(QPainter& painter, int digit, QRectF box, double thickness) {
    const double l = box.left(), r = box.right(), t = box.top(), b = box.bottom();
    const double m = (t + b) / 2;
    const std::array<std::pair<QPointF, QPointF>, 7> bars = {{
        {{l, t}, {r, t}},
        {{r, t}, {r, m}},
        {{r, m}, {r, b}},
        {{l, b}, {r, b}},
        {{l, m}, {l, b}},
        {{l, t}, {l, m}},
        {{l, m}, {r, m}},
    }};
    for (std::size_t s = 0; s < bars.size(); ++s) {
        if (kSegmentsOfDigit[static_cast<std::size_t>(digit)] & (1u << s))
            painter.drawPolygon(segmentBar(bars[s].first, bars[s].second, thickness));
    }
}

// Draws a number of one or two digits centred in `area`.
void drawNumber(QPainter& painter, int number, QRectF area, const QColor& colour) {
    const QString digits = QString::number(number);
    const double digitWidth = area.width() * 0.28;
    const double digitHeight = area.height() * 0.56;
    const double gap = area.width() * 0.1;
    const double total = digits.size() * digitWidth + (digits.size() - 1) * gap;
    double x = area.center().x() - total / 2;
    const double y = area.center().y() - digitHeight / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    for (QChar c : digits) {
        drawDigit(painter, c.digitValue(), QRectF(x, y, digitWidth, digitHeight), 5.0);
        x += digitWidth + gap;
    }
}

// Each face gets its own hue; odd numbers are a little darker so neighbours differ in lightness.
QColor faceColour(int index) {
    const int hue = (index * 11 * 360 / 32) % 360;
    return QColor::fromHsv(hue, 150, index % 2 ? 200 : 250);
}

QImage makeFaceSheet(int scale) {
    QImage sheet(512 * scale, 256 * scale, QImage::Format_RGB32);
    QPainter painter(&sheet);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int index = 0; index < 32; ++index) {
        const QRectF cell((index % 8) * 64, (index / 8) * 64, 64, 64);
        painter.fillRect(cell, faceColour(index));
        painter.setPen(QPen(QColor(40, 40, 40), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(cell.adjusted(1, 1, -1, -1), 6, 6);
        drawNumber(painter, index + 1, cell, QColor(20, 20, 20));
    }
    return sheet;
}

QImage makeCardBack(int scale) {
    QImage back(64 * scale, 64 * scale, QImage::Format_RGB32);
    back.fill(QColor(30, 60, 140));
    QPainter painter(&back);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(90, 130, 210), 2));
    for (int d = -64; d < 128; d += 10) {
        painter.drawLine(d, 0, d + 64, 64);
        painter.drawLine(d + 64, 0, d, 64);
    }
    painter.setPen(QPen(QColor(235, 235, 245), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(3, 3, 58, 58), 6, 6);
    return back;
}

void drawComputer(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(50, 50, 50), 2));
    painter.setBrush(QColor(200, 200, 205));
    painter.drawRoundedRect(QRectF(5, 5, 26, 19), 2, 2);
    painter.setBrush(QColor(60, 140, 220));
    painter.drawRect(QRectF(9, 9, 18, 11));
    painter.setBrush(QColor(200, 200, 205));
    painter.drawRect(QRectF(15, 24, 6, 4));
    painter.drawRoundedRect(QRectF(7, 28, 22, 4), 1, 1);
}

QImage makeComputer(bool crossedOut, int scale) {
    QImage picture(36 * scale, 36 * scale, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.scale(scale, scale);
    drawComputer(painter);
    if (crossedOut) {
        painter.setPen(QPen(QColor(220, 0, 0), 4, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(4, 4, 32, 32);
        painter.drawLine(32, 4, 4, 32);
    }
    return picture;
}

QPolygonF star(QPointF centre, double outer) {
    QPolygonF points;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 ? outer * 0.42 : outer;
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        points << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    return points;
}

QImage makeStars(int count, int scale) {
    QImage picture(36 * scale, 36 * scale, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(150, 100, 0), 1));
    painter.setBrush(QColor(255, 200, 0));
    static const std::array<std::array<QPointF, 3>, 3> centres = {{
        {QPointF(18, 18)},
        {QPointF(10, 18), QPointF(26, 18)},
        {QPointF(18, 9), QPointF(9, 26), QPointF(27, 26)},
    }};
    const double size = count == 1 ? 15 : 9;
    for (int i = 0; i < count; ++i)
        painter.drawPolygon(star(centres[static_cast<std::size_t>(count - 1)][i], size));
    return picture;
}

// The icon on a 32 by 32 canvas: a card back and, overlapping it, the card showing 7. Painted
// the same way into a bitmap of any size and into the SVG.
void paintIcon(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(20, 30, 80), 1.5));
    painter.setBrush(QColor(30, 60, 140));
    painter.drawRoundedRect(QRectF(2, 4, 17, 22), 3, 3);
    painter.setBrush(faceColour(6));
    painter.drawRoundedRect(QRectF(12, 6, 17, 22), 3, 3);
    drawNumber(painter, 7, QRectF(12, 6, 17, 22), QColor(20, 20, 20));
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_pictures <picture folder> <icon folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QDir iconFolder(QString::fromLocal8Bit(argv[2]));
    if (!folder.mkpath(".") || !iconFolder.mkpath(".")) {
        std::fprintf(stderr, "cannot create %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    bool ok = icons::savePng(icons::renderIcon(paintIcon, 32), folder, "128-icon-32.png") &&
              icons::savePng(icons::renderIcon(paintIcon, 16), folder, "128-icon-16.png");
    // Each picture at its own size and drawn anew at twice that size for screens of a device
    // pixel ratio of 2, where an enlarged copy of the small one would look blurred.
    for (int scale : {1, 2}) {
        const QString suffix = scale == 1 ? QStringLiteral(".png") : QStringLiteral("@2x.png");
        ok = ok && icons::savePng(makeFaceSheet(scale), folder, "131-faces" + suffix) &&
             icons::savePng(makeCardBack(scale), folder, "133-back" + suffix) &&
             icons::savePng(makeComputer(false, scale), folder, "138-computer" + suffix) &&
             icons::savePng(makeComputer(true, scale), folder, "139-no-computer" + suffix) &&
             icons::savePng(makeStars(1, scale), folder, "143-one-star" + suffix) &&
             icons::savePng(makeStars(2, scale), folder, "144-two-stars" + suffix) &&
             icons::savePng(makeStars(3, scale), folder, "145-three-stars" + suffix);
    }
    const bool iconsOk = icons::writeIconSet(paintIcon, iconFolder, QStringLiteral("karuvo"),
                                             QStringLiteral("Karuvo"));
    return ok && iconsOk ? 0 : 1;
}
