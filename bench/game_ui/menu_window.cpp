// A second start-up yardstick for Karuvo: a main window with a menu bar, a status bar and one line
// of text, which quits at its first paint. Showing any text at all loads the font machinery, which
// the minimal window never does; this one tells that share of Karuvo's start-up from its own.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QTimer>
#include <QWidget>

namespace {
class FirstPaintQuits : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawText(568, 40, QStringLiteral("Hráč 1: 0"));
        QTimer::singleShot(0, qApp, &QApplication::quit);
    }
};
} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&Hra"))->addAction(QStringLiteral("&Nová hra"));
    window.menuBar()->addMenu(QStringLiteral("&Help"));
    window.statusBar()->showMessage(QStringLiteral("OK"));
    window.setCentralWidget(new FirstPaintQuits);
    window.setFixedSize(740, 640);
    window.show();
    return app.exec();
}
