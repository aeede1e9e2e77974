// Time of one full repaint of the game's window: all backs, two faces up, the panel.
#include "play/TimeSeededRandom.h"
#include "ui/qt/BoardWidget.h"
#include "ui/qt/ModalRunner.h"
#include "ui/qt/QtDrawContext.h"
#include "ui/qt/QtPictures.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <benchmark/benchmark.h>

namespace {

class MemorySettings : public karuvo::SettingsStore {
  public:
    bool contains(std::string_view, std::string_view) const override { return false; }
    std::string readString(std::string_view, std::string_view,
                           const std::string& fallback) const override {
        return fallback;
    }
    int readInt(std::string_view section, std::string_view entry, int fallback) const override {
        return section == "Game" && entry == "Speed" ? 1000000 : fallback;
    }
    void writeString(std::string_view, std::string_view, const std::string&) override {}
    void writeInt(std::string_view, std::string_view, int) override {}
};

class SilentRunner : public karuvo::ModalRunner {
  public:
    void message(QWidget*, const QString&) override {}
    int run(QDialog&) override { return 0; }
    QString chooseFileToOpen(QWidget*) override { return {}; }
    QString chooseFaceSheet(QWidget*, const QString&) override { return {}; }
};

struct Window {
    MemorySettings settings;
    karuvo::TimeSeededRandom random{3};
    karuvo::QtPictures pictures;
    SilentRunner runner;
    karuvo::BoardWidget view{settings, random, pictures, runner};

    Window() {
        view.resize(740, 600);
        view.show();
        // repaint() paints only a window that the platform has exposed.
        while (!view.windowHandle() || !view.windowHandle()->isExposed())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        // Two cards up; the turn delay is long enough never to end during the run.
        view.game().OnLButtonDown(karuvo::Point{30, 30});
        view.game().OnLButtonDown(karuvo::Point{100, 30});
    }
};

void BM_RepaintBoardWithTwoFacesUp(benchmark::State& state) {
    Window window;
    int paints = 0;
    window.view.setAfterFirstPaint([&paints] { ++paints; });
    for (auto _ : state)
        window.view.repaint();
    // A repaint that drew nothing would make the figure meaningless.
    if (paints == 0)
        state.SkipWithError("the window was not painted");
}
BENCHMARK(BM_RepaintBoardWithTwoFacesUp)->Unit(benchmark::kMicrosecond);

// The same drawing into an image, without the window system's backing store.
void BM_RenderBoardWithTwoFacesUpIntoImage(benchmark::State& state) {
    Window window;
    QImage target(window.view.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        window.view.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_RenderBoardWithTwoFacesUpIntoImage)->Unit(benchmark::kMicrosecond);

// Painting the board at a device pixel ratio of 2, from the double-size art, at 1 and at 2 for
// comparison: the game's drawing commands into an image of that ratio.
void BM_PaintBoardAtRatio(benchmark::State& state) {
    Window window;
    const int ratio = static_cast<int>(state.range(0));
    QImage target(window.view.size() * ratio, QImage::Format_RGB32);
    target.setDevicePixelRatio(ratio);
    for (auto _ : state) {
        QPainter painter(&target);
        painter.fillRect(QRect(QPoint(0, 0), window.view.size()), window.view.backgroundColor());
        karuvo::QtDrawContext dc(painter, window.pictures, window.view.backgroundColor());
        window.view.game().OnDraw(dc);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_PaintBoardAtRatio)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The whole window's drawing at a View zoom (in percent), into an image of the zoomed size.
void BM_RenderBoardAtZoom(benchmark::State& state) {
    Window window;
    const int percent = static_cast<int>(state.range(0));
    window.view.setZoom(percent);
    window.view.resize(QSize(740, 600) * percent / 100);
    QImage target(window.view.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        window.view.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_RenderBoardAtZoom)->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
