// The installer's real window: how soon a click makes the script go on, and what a repaint of a
// picture costs. Run on Qt's offscreen platform unless a display is chosen.
#include "Interpreter.h"
#include "ui/qt/LocalFiles.h"
#include "ui/qt/QtWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace installer {
namespace {

// Forwards every call to the real window; reports when the script moves the window, which the
// benchmark scripts do as the first command after a label.
class ObservedWindow : public Platform {
  public:
    explicit ObservedWindow(QtWindow& window) : window_(window) {}
    std::function<void()> onMove;

    void setBorderStyle(BorderStyle style) override { window_.setBorderStyle(style); }
    void setWindowState(WindowState state) override { window_.setWindowState(state); }
    WindowState windowState() const override { return window_.windowState(); }
    void setWidth(int width) override { window_.setWidth(width); }
    void setHeight(int height) override { window_.setHeight(height); }
    void setLeft(int left) override {
        if (onMove)
            onMove();
        window_.setLeft(left);
    }
    void setTop(int top) override { window_.setTop(top); }
    void close() override { window_.close(); }
    void setTicksNeeded(bool needed) override { window_.setTicksNeeded(needed); }
    int64_t loadPicture(const Bytes& fileName) override { return window_.loadPicture(fileName); }
    void drawPicture(int x, int y) override { window_.drawPicture(x, y); }
    MessageButton messageBox(const Bytes& text, const Bytes& caption, MessageIcon icon) override {
        return window_.messageBox(text, caption, icon);
    }
    bool acceptsErrorReport(const Bytes& message) const override {
        return window_.acceptsErrorReport(message);
    }
    void showErrorReport(const Bytes& message) override { window_.showErrorReport(message); }
    ControlId createControl(ControlKind kind, const Bytes& name) override {
        return window_.createControl(kind, name);
    }
    void destroyControl(ControlId control) override { window_.destroyControl(control); }
    void setBounds(ControlId control, int left, int top, int width, int height) override {
        window_.setBounds(control, left, top, width, height);
    }
    void setVisible(ControlId c, bool visible) override { window_.setVisible(c, visible); }
    void setText(ControlId c, const Bytes& text) override { window_.setText(c, text); }
    Bytes text(ControlId c) const override { return window_.text(c); }
    void setAccessibleName(ControlId c, const Bytes& name) override {
        window_.setAccessibleName(c, name);
    }
    void focusControl(ControlId c) override { window_.focusControl(c); }
    bool processSystemEvents() override { return window_.processSystemEvents(); }

  private:
    QtWindow& window_;
};

// The installer started on `script` in a temporary folder, the way main() starts it.
class Installer {
  public:
    explicit Installer(const QByteArray& script) : previous_(QDir::currentPath()) {
        QDir::setCurrent(folder_.path());
        QFile file("install.ini");
        if (file.open(QIODevice::WriteOnly))
            file.write(script);
    }
    ~Installer() { QDir::setCurrent(previous_); }
    void start() {
        window.attach(interpreter);
        interpreter.start();
        window.show();
        (void)QTest::qWaitForWindowExposed(&window.widget());
    }
    QString path(const char* name) const { return folder_.filePath(name); }

  private:
    QTemporaryDir folder_;
    QString previous_;

  public:
    QtWindow window;
    ObservedWindow observed{window};
    LocalFiles files;
    Interpreter interpreter{observed, files};
};

// Counts the paint events a widget receives.
struct PaintCounter : QObject {
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Paint;
        return false;
    }
    long count = 0;
};

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(fraction * static_cast<double>(values.size() - 1))];
}

// A click on a bound button while the script waits, to the first command after its label (a p2,
// then the script waits again). The script goes on as soon as the event loop is idle after the
// click, not at the timer's next tick.
void BM_ClickToFirstCommandAfterLabel(benchmark::State& state) {
    Installer installer("o 1 \"b,1,10,10,75,25,1,Go\"\r\n"
                        "a 1 \"b,l1\"\r\n"
                        "s\r\n"
                        "^l1\r\n"
                        "p 2 \"0,0\"\r\n"
                        "s\r\n");
    installer.start();
    QEventLoop untilMoved;
    QElapsedTimer clock;
    qint64 movedAt = 0;
    installer.observed.onMove = [&] {
        movedAt = clock.nsecsElapsed();
        untilMoved.quit();
    };
    (void)QTest::qWaitFor([&] { return installer.interpreter.waiting(); });
    auto* button = installer.window.widget().findChild<QPushButton*>("b");
    if (!button) {
        state.SkipWithError("the script made no button");
        return;
    }

    std::vector<double> latencies;
    for (auto _ : state) {
        clock.start();
        QTest::mouseClick(button, Qt::LeftButton);
        untilMoved.exec();
        const double seconds = static_cast<double>(movedAt) / 1e9;
        state.SetIterationTime(seconds);
        latencies.push_back(seconds * 1e6);
        (void)QTest::qWaitFor([&] { return installer.interpreter.waiting(); });
    }
    state.counters["median_us"] = percentile(latencies, 0.5);
    state.counters["p90_us"] = percentile(latencies, 0.9);
    state.counters["max_us"] = percentile(latencies, 1.0);
}
BENCHMARK(BM_ClickToFirstCommandAfterLabel)
    ->Iterations(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A real repaint of the window showing a 640 by 480 picture: erase, the paint handler (which loads
// the picture from disk again and draws it), and the copy to the screen.
void BM_RepaintWith640x480Picture(benchmark::State& state) {
    Installer installer("p 1 \"700,540\"\r\n"
                        "p 3 \"picture.bmp,0,0\"\r\n");
    QImage picture(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    picture.save(installer.path("picture.bmp"), "BMP");
    installer.start();
    (void)QTest::qWaitFor([&] { return installer.interpreter.atEnd(); });

    FormWidget& widget = installer.window.widget();
    PaintCounter paints(widget);
    for (auto _ : state) {
        widget.invalidate();
        QCoreApplication::processEvents();
    }
    // Each iteration must have been one real repaint, or the figure means nothing.
    state.counters["paints_per_repaint"] =
        static_cast<double>(paints.count) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RepaintWith640x480Picture)->Unit(benchmark::kMicrosecond);

// The drawing alone, without the load: what p3 costs once the picture is in memory.
void BM_Draw640x480PictureOutsideARepaint(benchmark::State& state) {
    QTemporaryDir folder;
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    picture.save(folder.filePath("picture.bmp"), "BMP");
    QtWindow window;
    window.widget().resize(700, 540);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window.widget());
    window.loadPicture(folder.filePath("picture.bmp").toStdString());
    for (auto _ : state) {
        window.drawPicture(0, 0);
        QCoreApplication::processEvents(); // the update it asked for
    }
}
BENCHMARK(BM_Draw640x480PictureOutsideARepaint)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace installer

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
