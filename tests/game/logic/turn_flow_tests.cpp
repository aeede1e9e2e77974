#include "GameFixture.h"

#include <ostream>

namespace karuvo::testing {
namespace {

// The generator of zeros deals value (index - 1) mod 32 to each row-major cell index and 31 to
// the first: (0,0) and (0,4) hold 31, (1,0) and (1,4) hold 0.
class TurnFlow : public GameFixture {};

const CellPos kPairA1{1, 0};
const CellPos kPairA2{1, 4};

struct ClickCase {
    const char* name;
    std::vector<Point> before;
    Point click;
    int turned;
    CellPos pick0;
    CellPos pick1;
    Log log;
};

// Names the case in test output, where the default would print the bytes of the struct.
void PrintTo(const ClickCase& c, std::ostream* out) {
    *out << c.name;
}

class ClickGeometry : public GameFixture, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickGeometry, TurnsTheCardUnderTheClickOrNothing) {
    const ClickCase& c = GetParam();
    for (Point point : c.before) {
        game->OnLButtonDown(point);
    }
    window.log.clear();
    game->OnLButtonDown(c.click);
    EXPECT_EQ(game->Turned(), c.turned);
    EXPECT_EQ(game->IsWaiting(), c.turned == 2);
    if (c.turned >= 1) {
        EXPECT_EQ(game->Pick(0), c.pick0);
    }
    if (c.turned == 2) {
        EXPECT_EQ(game->Pick(1), c.pick1);
    }
    EXPECT_EQ(window.log, c.log);
}

const int kBeyondAByte = 20 + 66 * 256 + 5; // would wrap round to column 0 as a byte

INSTANTIATE_TEST_SUITE_P(
    Clicks, ClickGeometry,
    ::testing::Values(
        ClickCase{"TopLeftMargin", {}, {5, 5}, 1, {0, 0}, {}, {"invalidate 20,20 66x66"}},
        ClickCase{
            "GapBelowRightOfFirstCard", {}, {85, 85}, 1, {0, 0}, {}, {"invalidate 20,20 66x66"}},
        ClickCase{"SecondColumn", {}, {86, 20}, 1, {1, 0}, {}, {"invalidate 86,20 66x66"}},
        ClickCase{"LastCard", {}, {545, 545}, 1, {7, 7}, {}, {"invalidate 482,482 66x66"}},
        ClickCase{"InfoPanel", {}, {600, 100}, 0, {}, {}, {}},
        ClickCase{"LeftOfTheView", {}, {-50, 20}, 0, {}, {}, {}},
        ClickCase{"FarBeyondTheBoard", {}, {kBeyondAByte, 20}, 0, {}, {}, {}},
        ClickCase{"SecondCard",
                  {{5, 5}},
                  {86, 20},
                  2,
                  {0, 0},
                  {1, 0},
                  {"invalidate 86,20 66x66", "startTurnTimer 2000"}},
        ClickCase{"CardAlreadyUp", {{5, 5}}, {30, 30}, 1, {0, 0}, {}, {}},
        ClickCase{"WhileTwoCardsAreUp", {{5, 5}, {86, 20}}, {160, 20}, 2, {0, 0}, {1, 0}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A found pair scores and keeps the player on turn; its cells can no longer be turned.
TEST_F(TurnFlow, FoundPairScoresAndKeepsThePlayer) {
    Click(kPairA1);
    Click(kPairA2);
    window.log.clear();
    Tick();
    EXPECT_EQ(window.log, Log({"stopTurnTimer", "invalidate 86,20 66x66", "invalidate 86,284 66x66",
                               "invalidate 548,20 200x200"}));
    EXPECT_EQ(game->Score(0), 1);
    EXPECT_EQ(game->Player(), 0);
    EXPECT_EQ(game->Turned(), 0);
    EXPECT_FALSE(game->IsWaiting());
    EXPECT_TRUE(!window.timerRunning);
    EXPECT_TRUE(game->GetBoard().IsGone(kPairA1.column, kPairA1.row));
    EXPECT_TRUE(game->GetBoard().IsGone(kPairA2.column, kPairA2.row));

    window.log.clear();
    Click(kPairA1); // a taken cell
    EXPECT_EQ(game->Turned(), 0);
    EXPECT_TRUE(window.log.empty());
}

TEST_F(TurnFlow, MissTurnsCardsBackAndPassesTheTurn) {
    Click({0, 0});
    Click({1, 0});
    window.log.clear();
    game->OnTimer();
    EXPECT_EQ(window.log, Log({"stopTurnTimer", "invalidate 20,20 66x66", "invalidate 86,20 66x66",
                               "invalidate 548,20 200x200"}));
    EXPECT_EQ(game->Player(), 1);
    EXPECT_EQ(game->Score(0), 0);
    EXPECT_EQ(game->Score(1), 0);
    EXPECT_FALSE(game->GetBoard().IsGone(0, 0));
    EXPECT_FALSE(game->GetBoard().IsGone(1, 0));
    EXPECT_EQ(game->Turned(), 0);
}

// New Game while two cards are up stops the timer and deals again.
TEST_F(TurnFlow, NewGameDropsThePendingTurn) {
    Click(kPairA1);
    Click(kPairA2);
    window.log.clear();
    game->OnNewGame();
    EXPECT_EQ(window.log, Log({"stopTurnTimer", "invalidateAll"}));
    EXPECT_TRUE(!window.timerRunning);
    EXPECT_EQ(game->Turned(), 0);
    EXPECT_FALSE(game->IsWaiting());
    EXPECT_EQ(game->Score(0), 0);
    EXPECT_EQ(PairsOnBoard(game->GetBoard()).size(), 32u);
    EXPECT_EQ(random.draws, 3 * 128); // dealt again
}

// The destructor stops a pending turn and saves the names, then the delay.
TEST_F(TurnFlow, DestructorStopsTimerAndSavesSettings) {
    Click(kPairA1);
    Click(kPairA2);
    window.log.clear();
    game.reset();
    EXPECT_EQ(window.log, Log{"stopTurnTimer"});
    EXPECT_EQ(settings.writes, Log({"Game/Name1", "Game/Name2", "Game/Speed"}));
    EXPECT_EQ(settings.values["Game/Name1"], "Hráč 1");
    EXPECT_EQ(settings.values["Game/Speed"], "2000");
}

struct GameCase {
    int pairsOfPlayer1;
    int pairsOfPlayer2;
    std::string result;
};

// Names the case in test output, where the default would print the bytes of the struct.
void PrintTo(const GameCase& c, std::ostream* out) {
    *out << "pairs " << c.pairsOfPlayer1 << " to " << c.pairsOfPlayer2;
}

class WholeGame : public GameFixture, public ::testing::WithParamInterface<GameCase> {};

// The last pair shows the result, then a fresh game begins with player one.
TEST_P(WholeGame, EndsWithResultAndFreshGame) {
    const GameCase& c = GetParam();
    game.reset(); // it would save the default names over the ones stored here
    settings.values["Game/Name1"] = "Alena";
    settings.values["Game/Name2"] = "Bohouš";
    MakeGame();
    std::pair<int, int> finalScores;
    window.onResult = [&] { finalScores = {game->Score(0), game->Score(1)}; };

    for (int i = 0; i < c.pairsOfPlayer1; ++i) {
        TakePair();
    }
    Miss();
    ASSERT_EQ(game->Player(), 1);
    for (int i = 0; i < c.pairsOfPlayer2; ++i) {
        ASSERT_TRUE(window.results.empty()) << "ended early";
        ASSERT_EQ(game->Player(), 1);
        TakePair();
    }

    EXPECT_EQ(window.results, Log{c.result});
    EXPECT_EQ(finalScores, std::pair(c.pairsOfPlayer1, c.pairsOfPlayer2));
    EXPECT_EQ(Tail(window.log, 4),
              Log({"stopTurnTimer", "invalidateAll", "result " + c.result, "invalidateAll"}));
    EXPECT_EQ(game->Score(0), 0);
    EXPECT_EQ(game->Score(1), 0);
    EXPECT_EQ(game->Player(), 0);
    EXPECT_EQ(game->Turned(), 0);
    EXPECT_FALSE(game->IsWaiting());
    EXPECT_TRUE(!window.timerRunning);
    EXPECT_EQ(PairsOnBoard(game->GetBoard()).size(), 32u);
}

INSTANTIATE_TEST_SUITE_P(Results, WholeGame,
                         ::testing::Values(GameCase{17, 15, "Vítězí Alena"},
                                           GameCase{15, 17, "Vítězí Bohouš"},
                                           GameCase{16, 16, "Remíza!"}),
                         [](const auto& info) {
                             return "pairs_" + std::to_string(info.param.pairsOfPlayer1) + "_to_" +
                                    std::to_string(info.param.pairsOfPlayer2);
                         });

} // namespace
} // namespace karuvo::testing
