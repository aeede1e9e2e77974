// The yardstick for start-up figures: the least a Qt Widgets program can do, show one window and
// quit as soon as it has been painted once.
#include <QApplication>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>

namespace {
class FirstPaintQuits : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QTimer::singleShot(0, qApp, &QApplication::quit); }
};
}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    FirstPaintQuits window;
    window.resize(387, 315);
    window.show();
    return app.exec();
}
