// Draws the example installation's pictures (Windows bitmaps). Run by tools/regenerate.sh; the
// pictures it makes are kept in the repository, so nobody needs to run it to try the example.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>

namespace {

// Every picture has this size. The positions in drawCards and drawLines are fixed pixels chosen
// within it, so a change here does not move or scale them.
constexpr int kWidth = 270;
constexpr int kHeight = 150;

// Two cards of the memory game, one face down and one face up.
void drawCards(QPainter& painter) {
    painter.setPen(QPen(QColor(40, 40, 70), 2));
    painter.setBrush(QColor(60, 90, 170));
    painter.drawRoundedRect(QRect(12, 22, 44, 60), 6, 6);
    painter.setBrush(Qt::white);
    // Drawn second so that it covers the lower right of the first card, which reaches to x 56 and
    // y 82.
    painter.drawRoundedRect(QRect(30, 44, 44, 60), 6, 6);
    painter.setBrush(QColor(220, 60, 60));
    painter.setPen(Qt::NoPen);
    // Centred on the face-up card: 30 + 44 / 2 = 52 and 44 + 60 / 2 = 74.
    painter.drawEllipse(QPoint(52, 74), 12, 12);
}

// Lines are neither wrapped nor shortened. The point given to drawText is the baseline's left end:
// x 88 clears the cards, and the sixth line sits at 34 + 5 * 20 = 134, while a seventh, at 154,
// would fall below the picture.
void drawLines(QPainter& painter, const QStringList& lines, bool firstIsTitle) {
    QFont font("DejaVu Sans");
    for (int i = 0; i < lines.size(); ++i) {
        font.setPixelSize(i == 0 && firstIsTitle ? 14 : 12);
        font.setBold(i == 0 && firstIsTitle);
        painter.setFont(font);
        painter.setPen(QColor(20, 20, 40));
        painter.drawText(QPoint(88, 34 + i * 20), lines[i]);
    }
}

void savePicture(const QString& path, const QStringList& lines, QColor background) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the fill must come before any drawing.
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawCards(painter);
    drawLines(painter, lines, true);
    painter.end();
    image.save(path, "BMP");
}

} // namespace

int main(int argc, char* argv[]) {
    // Qt needs the application object before fonts and text can be used.
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    // The empty string keeps its 20-pixel row, leaving a gap above the last line.
    savePicture(folder + "/uvod.bmp",
                {QString::fromUtf8("Vítejte!"), QString::fromUtf8("Průvodce nainstaluje"),
                 QString::fromUtf8("hru Karuvo: pexeso"), QString::fromUtf8("pro dva hráče."),
                 QString(), QString::fromUtf8("Cílová složka:")},
                QColor(236, 233, 216));
    savePicture(folder + "/prazdna.bmp",
                {QString::fromUtf8("Chybí složka"), QString::fromUtf8("Napište prosím,"),
                 QString::fromUtf8("kam se mají soubory"), QString::fromUtf8("zkopírovat."),
                 QString(), QString::fromUtf8("Cílová složka:")},
                QColor(246, 226, 200));
    savePicture(folder + "/hotovo.bmp",
                {QString::fromUtf8("Hotovo"), QString::fromUtf8("Soubory hry jsou"),
                 QString::fromUtf8("zkopírovány. Příjemnou"), QString::fromUtf8("zábavu!")},
                QColor(214, 236, 214));
    return 0;
}
