// Saves a part of the X screen as PNG: grab_screen OUT.png X Y WIDTH HEIGHT. Used by
// screenshot.sh to picture the running example for the README.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 6)
        return 2;
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(
        0, atoi(argv[2]), atoi(argv[3]), atoi(argv[4]), atoi(argv[5]));
    return shot.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
