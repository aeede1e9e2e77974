// Whole games of the computer against itself: both players are driven by ComputerMove, from the
// deal to the result. Reports games per second and the most generator draws a single move took.

#include "play/CKaruvoView.h"
#include "play/TimeSeededRandom.h"

#include <QImage>
#include <QMap>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

using namespace karuvo;

class CountingRandom : public RandomSource {
  public:
    int next() override {
        ++draws;
        return m_source.next();
    }
    long draws = 0;

  private:
    TimeSeededRandom m_source{20261217u}; // fixed, so runs repeat
};

class SilentWindow : public ViewWindow {
  public:
    void messageBox(const QString&) override {}
    void setTimer(int, int) override {}
    void killTimer(int) override {}
    void invalidateRect(const QRect&) override {}
    void invalidateAll() override {}
    void showResultDialog(const QString&) override { gameOver = true; }
    bool gameOver = false;
};

class PlainPictures : public PictureSource {
  public:
    QImage builtInPicture(int resourceId) const override {
        return QImage(resourceId == kFaceSheetPictureId ? QSize(512, 256) : QSize(64, 64),
                      QImage::Format_RGB32);
    }
};

class NoSettings : public SettingsStore {
  public:
    QString readString(const QString&, const QString&, const QString& fallback) const override {
        return fallback;
    }
    int readInt(const QString&, const QString&, int fallback) const override { return fallback; }
    void writeString(const QString&, const QString&, const QString&) override {}
    void writeInt(const QString&, const QString&, int) override {}
};

void BM_ComputerAgainstComputer(benchmark::State& state) {
    SilentWindow window;
    NoSettings settings;
    CountingRandom random;
    PlainPictures pictures;
    CKaruvoView view(window, settings, random, pictures);
    SettingsValues values = view.CurrentSettings();
    values.level = static_cast<std::uint8_t>(state.range(0));
    view.ApplySettings(values); // the computer flag stays off: this loop moves for both players

    long games = 0;
    long moves = 0;
    long mostDrawsInAMove = 0;
    const long drawsAtStart = random.draws;
    for (auto _ : state) {
        window.gameOver = false;
        while (!window.gameOver) {
            const long before = random.draws;
            view.ComputerMove();
            mostDrawsInAMove = std::max(mostDrawsInAMove, random.draws - before);
            ++moves;
            view.OnTimer(TURN_TIMER_ID); // resolves the move; the last one deals the next game
        }
        ++games;
    }
    state.counters["games/s"] =
        benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
    state.counters["moves/game"] = static_cast<double>(moves) / static_cast<double>(games);
    state.counters["draws/game"] =
        static_cast<double>(random.draws - drawsAtStart) / static_cast<double>(games);
    state.counters["max draws/move"] = static_cast<double>(mostDrawsInAMove);
}

BENCHMARK(BM_ComputerAgainstComputer)->ArgName("level")->Arg(1)->Arg(2)->Arg(3);

} // namespace

BENCHMARK_MAIN();
