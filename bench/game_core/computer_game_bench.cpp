// Whole games of the computer against itself: both players are driven by ComputerMove, from the
// deal to the result. Reports games per second and the most generator draws a single move took.

#include "play/Game.h"
#include "play/TimeSeededRandom.h"

#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

using namespace karuvo;

// Passes every draw on to source_ unchanged and counts it, so the benchmark can tell what a
// stretch of play cost by subtracting two readings of draws.
class CountingRandom : public RandomSource {
  public:
    int next() override {
        ++draws;
        return source_.next();
    }
    long draws = 0;

  private:
    TimeSeededRandom source_{20261217u}; // fixed, so runs repeat
};

// The timer calls do nothing, so no turn ends by itself: the benchmark has to call OnTimer after
// each move. The result dialog only sets gameOver, which the benchmark clears before the next
// game.
class SilentWindow : public GameWindow {
  public:
    void messageBox(const std::string&) override {}
    void startTurnTimer(int) override {}
    void stopTurnTimer() override {}
    void invalidateRect(const Rect&) override {}
    void invalidateAll() override {}
    void showResultDialog(const std::string&) override { gameOver = true; }
    bool gameOver = false;
};

class PlainPictures : public PictureSource {
  public:
    Picture builtInPicture(int resourceId) override {
        // Counting up before use gives each picture its own id, starting at 1.
        return {++lastId_, resourceId == kFaceSheetPictureId ? Size{512, 256} : Size{64, 64}};
    }
    Picture loadPictureFile(const std::string&) override { return {}; }
    void release(const Picture&) override {}

  private:
    int lastId_ = 0;
};

// Answers each read with the caller's fallback and drops writes, so no stored setting can change
// the figures.
class NoSettings : public SettingsStore {
  public:
    bool contains(std::string_view, std::string_view) const override { return false; }
    std::string readString(std::string_view, std::string_view,
                           const std::string& fallback) const override {
        return fallback;
    }
    int readInt(std::string_view, std::string_view, int fallback) const override {
        return fallback;
    }
    void writeString(std::string_view, std::string_view, const std::string&) override {}
    void writeInt(std::string_view, std::string_view, int) override {}
};

void BM_ComputerAgainstComputer(benchmark::State& state) {
    SilentWindow window;
    NoSettings settings;
    CountingRandom random;
    PlainPictures pictures;
    // Declared after the four objects it is given, so it is destroyed before them.
    Game game(window, settings, random, pictures);
    Settings values = game.CurrentSettings();
    values.level = static_cast<std::uint8_t>(state.range(0));
    game.ApplySettings(values); // the computer flag stays off: this loop moves for both players

    long games = 0;
    long moves = 0;
    long mostDrawsInAMove = 0;
    // Read after set-up, so draws made while constructing the game or applying settings stay out
    // of draws/game.
    const long drawsAtStart = random.draws;
    for (auto _ : state) {
        window.gameOver = false;
        while (!window.gameOver) {
            const long before = random.draws;
            game.ComputerMove();
            // Taken before OnTimer, so draws made there, such as for a new deal, count towards
            // draws/game but not towards this maximum. With 500 draws before the move and 512
            // after it, the move took 12.
            mostDrawsInAMove = std::max(mostDrawsInAMove, random.draws - before);
            ++moves;
            game.OnTimer(); // resolves the move; the last one deals the next game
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

// Each level starts with a new CountingRandom on the same seed.
BENCHMARK(BM_ComputerAgainstComputer)->ArgName("level")->Arg(1)->Arg(2)->Arg(3);

} // namespace

BENCHMARK_MAIN();
