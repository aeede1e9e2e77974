// The yardstick for start-up figures: the least a Qt Widgets program can do that shows something,
// one window with a line of text, quitting as soon as it has been painted once. The text counts:
// every program measured against it draws some, and the fonts it needs are most of what a first
// paint costs beyond an empty window.
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {
class FirstPaintQuits : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Start-up yardstick"));
        QTimer::singleShot(0, qApp, &QApplication::quit);
    }
};
} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    FirstPaintQuits window;
    window.resize(387, 315);
    window.show();
    return app.exec();
}
