#include "GameFixture.h"

namespace karuvo::testing {
namespace {

// The generator of zeros deals value (index - 1) mod 32 to each row-major cell index and 31 to
// the first: (0,0) and (0,4) hold 31, (1,0) and (1,4) hold 0.
const CellPos kPairA1{1, 0};
const CellPos kPairA2{1, 4};

struct ClickCase {
    const char* name;
    std::vector<QPoint> before;
    QPoint click;
    int turned;
    CellPos pick0;
    CellPos pick1;
    QStringList log;
};

class ClickGeometry : public GameFixture, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickGeometry, TurnsTheCardUnderTheClickOrNothing) {
    const ClickCase& c = GetParam();
    for (QPoint point : c.before) {
        view->OnLButtonDown(point);
    }
    window.log.clear();
    view->OnLButtonDown(c.click);
    EXPECT_EQ(view->Turned(), c.turned);
    EXPECT_EQ(view->IsWaiting(), c.turned == 2);
    if (c.turned >= 1) {
        EXPECT_EQ(view->Pick(0), c.pick0);
    }
    if (c.turned == 2) {
        EXPECT_EQ(view->Pick(1), c.pick1);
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
                  {"invalidate 86,20 66x66", "setTimer 1111 2000"}},
        ClickCase{"CardAlreadyUp", {{5, 5}}, {30, 30}, 1, {0, 0}, {}, {}},
        ClickCase{"WhileTwoCardsAreUp", {{5, 5}, {86, 20}}, {160, 20}, 2, {0, 0}, {1, 0}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameFixture, PairFoundScoresAndKeepsThePlayerOnTurn) {
    Click(kPairA1);
    Click(kPairA2);
    window.log.clear();
    Tick();
    EXPECT_EQ(window.log, QStringList({"killTimer 1111", "invalidate 86,20 66x66",
                                       "invalidate 86,284 66x66", "invalidate 548,20 200x200"}));
    EXPECT_EQ(view->Score(0), 1);
    EXPECT_EQ(view->Player(), 0);
    EXPECT_EQ(view->Turned(), 0);
    EXPECT_FALSE(view->IsWaiting());
    EXPECT_TRUE(window.runningTimers.empty());
    EXPECT_TRUE(view->Board().IsGone(kPairA1.column, kPairA1.row));
    EXPECT_TRUE(view->Board().IsGone(kPairA2.column, kPairA2.row));

    window.log.clear();
    Click(kPairA1); // a taken cell
    EXPECT_EQ(view->Turned(), 0);
    EXPECT_TRUE(window.log.isEmpty());
}

TEST_F(GameFixture, MissTurnsTheCardsBackAndPassesTheTurnOnAnyTimerEvent) {
    Click({0, 0});
    Click({1, 0});
    window.log.clear();
    view->OnTimer(0); // the view has one timer: any event of it resolves the turn
    EXPECT_EQ(window.log, QStringList({"killTimer 1111", "invalidate 20,20 66x66",
                                       "invalidate 86,20 66x66", "invalidate 548,20 200x200"}));
    EXPECT_EQ(view->Player(), 1);
    EXPECT_EQ(view->Score(0), 0);
    EXPECT_EQ(view->Score(1), 0);
    EXPECT_FALSE(view->Board().IsGone(0, 0));
    EXPECT_FALSE(view->Board().IsGone(1, 0));
    EXPECT_EQ(view->Turned(), 0);
}

TEST_F(GameFixture, NewGameWhileTwoCardsAreUpDropsThePendingTurn) {
    Click(kPairA1);
    Click(kPairA2);
    window.log.clear();
    view->OnNewGame();
    EXPECT_EQ(window.log, QStringList({"killTimer 1111", "invalidateAll"}));
    EXPECT_TRUE(window.runningTimers.empty());
    EXPECT_EQ(view->Turned(), 0);
    EXPECT_FALSE(view->IsWaiting());
    EXPECT_EQ(view->Score(0), 0);
    EXPECT_EQ(PairsOnBoard(view->Board()).size(), 32u);
    EXPECT_EQ(random.draws, 3 * 128); // dealt again
}

TEST_F(GameFixture, DestructorStopsAPendingTurnAndSavesNamesThenDelay) {
    Click(kPairA1);
    Click(kPairA2);
    window.log.clear();
    view.reset();
    EXPECT_EQ(window.log, QStringList{"killTimer 1111"});
    EXPECT_EQ(settings.writes, QStringList({"Game/Name1", "Game/Name2", "Game/Speed"}));
    EXPECT_EQ(settings.values["Game/Name1"], "Hráč 1");
    EXPECT_EQ(settings.values["Game/Speed"], "2000");
}

struct GameCase {
    int pairsOfPlayer1;
    int pairsOfPlayer2;
    QString result;
};

class WholeGame : public GameFixture, public ::testing::WithParamInterface<GameCase> {};

TEST_P(WholeGame, EndsWithTheResultAndAFreshGameForPlayerOne) {
    const GameCase& c = GetParam();
    view.reset(); // it would save the default names over the ones stored here
    settings.values["Game/Name1"] = "Alena";
    settings.values["Game/Name2"] = "Bohouš";
    MakeView();
    std::pair<int, int> finalScores;
    window.onResult = [&] { finalScores = {view->Score(0), view->Score(1)}; };

    for (int i = 0; i < c.pairsOfPlayer1; ++i) {
        TakePair();
    }
    Miss();
    ASSERT_EQ(view->Player(), 1);
    for (int i = 0; i < c.pairsOfPlayer2; ++i) {
        ASSERT_TRUE(window.results.isEmpty()) << "ended early";
        ASSERT_EQ(view->Player(), 1);
        TakePair();
    }

    EXPECT_EQ(window.results, QStringList{c.result});
    EXPECT_EQ(finalScores, std::pair(c.pairsOfPlayer1, c.pairsOfPlayer2));
    EXPECT_EQ(
        window.log.mid(window.log.size() - 4),
        QStringList({"killTimer 1111", "invalidateAll", "result " + c.result, "invalidateAll"}));
    EXPECT_EQ(view->Score(0), 0);
    EXPECT_EQ(view->Score(1), 0);
    EXPECT_EQ(view->Player(), 0);
    EXPECT_EQ(view->Turned(), 0);
    EXPECT_FALSE(view->IsWaiting());
    EXPECT_TRUE(window.runningTimers.empty());
    EXPECT_EQ(PairsOnBoard(view->Board()).size(), 32u);
}

INSTANTIATE_TEST_SUITE_P(Results, WholeGame,
                         ::testing::Values(GameCase{17, 15, "Vítězí Alena"},
                                           GameCase{15, 17, "Vítězí Bohouš"},
                                           GameCase{16, 16, "Remíza!"}));

} // namespace
} // namespace karuvo::testing
