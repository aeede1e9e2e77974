#include "GameFixture.h"

#include <algorithm>
#include <set>

namespace karuvo::testing {
namespace {

class Computer : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        Settings values = game->CurrentSettings();
        values.computer = true;
        game->ApplySettings(values);
    }

    // Player 1 misses; the computer's move is made in the timer event that resolves the miss.
    void HandOverToTheComputer(const std::vector<int>& computerDraws) {
        const auto pairs = PairsOnBoard(game->GetBoard());
        Click(pairs.begin()->second.first);
        Click(std::next(pairs.begin())->second.first);
        random.push(computerDraws);
        drawsBefore = random.draws;
        Tick();
    }

    long DrawsOfTheMove() const { return random.draws - drawsBefore; }

    long drawsBefore = 0;
};

// Starts at level two; SetLevel takes 1, 2 or 3 and ignores anything else.
TEST(ComputerPlayer, TakesOnlyLevelsOneToThree) {
    ScriptedRandom random;
    FakePictures pictures;
    RecordingWindow messages;
    const Board board(random, pictures, messages);
    ComputerPlayer computer(board, random);
    EXPECT_EQ(computer.Level(), 2);
    const std::pair<int, int> steps[] = {{0, 2}, {4, 2}, {255, 2}, {3, 3}, {1, 1}, {2, 2}};
    for (auto [level, expected] : steps) {
        computer.SetLevel(static_cast<std::uint8_t>(level));
        EXPECT_EQ(computer.Level(), expected) << "after SetLevel(" << level << ")";
    }
}

// Draws above 99 show that the remainder mod 100 is what counts.
TEST(ComputerPlayer, KnowsPairPassesStrictlyAboveTheLevelThreshold) {
    struct Case {
        int level;
        int draw;
        bool knows;
    };
    const Case cases[] = {
        {1, 45, false},   {1, 46, true},  {2, 65, false}, {2, 66, true},
        {2, 32766, true}, {3, 85, false}, {3, 86, true},  {3, 32685, false},
        {1, 99, true},    {3, 99, true},  {1, 0, false},  {2, 100, false},
    };
    for (const Case& c : cases) {
        ScriptedRandom random;
        FakePictures pictures;
        RecordingWindow messages;
        const Board board(random, pictures, messages);
        ComputerPlayer computer(board, random);
        computer.SetLevel(static_cast<std::uint8_t>(c.level));
        random.push({c.draw});
        const long drawsBefore = random.draws;
        EXPECT_EQ(computer.KnowsPair(), c.knows) << "level " << c.level << ", draw " << c.draw;
        EXPECT_EQ(random.draws - drawsBefore, 1);
    }
}

// With the generator of zeros: (0,0) and (0,4) hold 31, (1,0) and (1,4) hold 0, (2,0) and (2,4)
// hold 1. Player 1's first pair is the one of id 0.

TEST_F(Computer, LevelTwoDrawOf66PlaysKnownPair) {
    HandOverToTheComputer({66, 2, 4});
    EXPECT_EQ(DrawsOfTheMove(), 3);
    EXPECT_EQ(game->Pick(0), (CellPos{2, 4}));
    EXPECT_EQ(game->Pick(1), (CellPos{2, 0}));
    EXPECT_EQ(game->Turned(), 2);
    EXPECT_TRUE(game->IsWaiting());
    EXPECT_EQ(Tail(window.log, 3),
              Log({"invalidate 152,284 66x66", "invalidate 152,20 66x66", "startTurnTimer 2000"}));
}

// At level two a chance draw of 65 plays the cards of the next four draws.
TEST_F(Computer, LevelTwoDrawOf65PlaysDrawnCards) {
    HandOverToTheComputer({65, 0, 0, 2, 0});
    EXPECT_EQ(DrawsOfTheMove(), 5);
    EXPECT_EQ(game->Pick(0), (CellPos{0, 0}));
    EXPECT_EQ(game->Pick(1), (CellPos{2, 0}));
    EXPECT_TRUE(game->IsWaiting());
}

// Random cards are drawn again until they are two different cards on the board.
TEST_F(Computer, RedrawsRandomCardsUntilTwoOnBoard) {
    TakePair();
    ASSERT_TRUE(game->GetBoard().IsGone(1, 0));
    HandOverToTheComputer({0, /*same cell*/ 3, 3, 3, 3, /*taken*/ 1, 0, 3, 3, 3, 3, 5, 6});
    EXPECT_EQ(DrawsOfTheMove(), 1 + 3 * 4);
    EXPECT_EQ(game->Pick(0), (CellPos{3, 3}));
    EXPECT_EQ(game->Pick(1), (CellPos{5, 6}));
}

// The first card of a known pair is drawn again until it is on the board.
TEST_F(Computer, RedrawsKnownPairsFirstCardUntilOnBoard) {
    TakePair();
    HandOverToTheComputer({99, 1, 0, 1, 4, 0, 0});
    EXPECT_EQ(DrawsOfTheMove(), 1 + 3 * 2);
    EXPECT_EQ(game->Pick(0), (CellPos{0, 0}));
    EXPECT_EQ(game->Pick(1), (CellPos{0, 4}));
}

TEST_F(Computer, KnownPairMoveAlwaysTurnsThePartner) {
    // Every cell of a shuffled board as the first card: the scan must find its one partner.
    PortableRand source(1);
    std::vector<int> shuffle;
    for (int i = 0; i < 128; ++i) {
        shuffle.push_back(source.next());
    }
    for (std::uint8_t row = 0; row < kBoardCells; ++row) {
        for (std::uint8_t column = 0; column < kBoardCells; ++column) {
            random.push(shuffle);
            game->OnNewGame();
            random.push({99, column, row});
            game->ComputerMove();
            const CellPos first = game->Pick(0);
            const CellPos partner = game->Pick(1);
            EXPECT_EQ(first, (CellPos{column, row}));
            EXPECT_NE(partner, first);
            EXPECT_TRUE(game->GetBoard().IsMatch(column, row, partner.column, partner.row))
                << int(column) << "," << int(row);
        }
    }
}

// The computer keeps moving after each pair it finds and stops after a miss.
TEST_F(Computer, MovesAgainAfterPairStopsAfterMiss) {
    HandOverToTheComputer({99, 1, 0}); // finds the pair of (1,0)
    ASSERT_EQ(game->Pick(1), (CellPos{1, 4}));
    random.push({0, 0, 0, 2, 0}); // next move, in the same timer event: a miss
    Tick();
    EXPECT_EQ(game->Score(1), 1);
    EXPECT_EQ(game->Player(), 1);
    EXPECT_TRUE(game->IsWaiting()) << "the computer should have moved again at once";
    EXPECT_EQ(game->Pick(0), (CellPos{0, 0}));

    const long drawsBeforeMiss = random.draws;
    window.log.clear();
    Tick();
    EXPECT_EQ(game->Player(), 0);
    EXPECT_FALSE(game->IsWaiting());
    EXPECT_EQ(random.draws, drawsBeforeMiss);
    EXPECT_TRUE(!window.timerRunning);
}

TEST_F(Computer, ClicksWhileItsCardsAreUpChangeNothing) {
    HandOverToTheComputer({65, 0, 0, 2, 0});
    window.log.clear();
    Click({5, 5});
    game->OnLButtonDown(Point{600, 100});
    EXPECT_TRUE(window.log.empty());
    EXPECT_EQ(game->Pick(0), (CellPos{0, 0}));
    EXPECT_EQ(game->Pick(1), (CellPos{2, 0}));
}

class LastPair : public Computer, public ::testing::WithParamInterface<int> {};

// The last pair is found by a known-pair move and by a random one, and ends the game.
TEST_P(LastPair, FoundInEitherBranchEndsTheGame) {
    for (int i = 0; i < 30; ++i) {
        TakePair();
    }
    random.fallback = PortableRand(3);
    const auto pairs = PairsOnBoard(game->GetBoard());
    ASSERT_EQ(pairs.size(), 2u);
    const auto [secondLast, last] =
        std::pair(pairs.begin()->second, std::next(pairs.begin())->second);
    HandOverToTheComputer({99, secondLast.first.column, secondLast.first.row});
    ASSERT_EQ(game->Pick(1), secondLast.second);

    random.push({GetParam()}); // the chance test of the move on the last pair
    Tick();
    EXPECT_EQ(game->Score(1), 1);
    ASSERT_TRUE(game->IsWaiting());
    const std::set<std::pair<int, int>> turned{{game->Pick(0).column, game->Pick(0).row},
                                               {game->Pick(1).column, game->Pick(1).row}};
    EXPECT_EQ(turned, (std::set<std::pair<int, int>>{{last.first.column, last.first.row},
                                                     {last.second.column, last.second.row}}));

    Tick();
    EXPECT_EQ(window.results, Log{"Vítězí Hráč 1"}); // 30 to 2
    EXPECT_EQ(game->Player(), 0);
    EXPECT_FALSE(game->IsWaiting()) << "the computer must not begin the new game";
}

INSTANTIATE_TEST_SUITE_P(Branches, LastPair, ::testing::Values(99, 0), [](const auto& info) {
    return std::string(info.param == 99 ? "known_pair" : "random_cards");
});

class PersonAgainstComputer : public Computer, public ::testing::WithParamInterface<int> {};

TEST_P(PersonAgainstComputer, WholeGameRunsToItsEnd) {
    random.fallback = PortableRand(static_cast<unsigned>(GetParam()) * 11u);
    Settings values = game->CurrentSettings();
    values.level = static_cast<std::uint8_t>(GetParam());
    game->ApplySettings(values);
    game->OnNewGame();
    int scoresAtTheEnd = -1;
    window.onResult = [&] { scoresAtTheEnd = game->Score(0) + game->Score(1); };

    // The person turns the first two cards left in reading order, whether they match or not.
    for (int events = 0; window.results.empty() && events < 10000; ++events) {
        if (game->Player() == 1) {
            ASSERT_TRUE(game->IsWaiting()) << "the computer's turn without its cards up";
            Tick();
            continue;
        }
        const auto pairs = PairsOnBoard(game->GetBoard());
        std::vector<CellPos> cells;
        for (const auto& [id, pair] : pairs) {
            cells.push_back(pair.first);
            cells.push_back(pair.second);
        }
        std::sort(cells.begin(), cells.end(), [](CellPos a, CellPos b) {
            return std::pair(a.row, a.column) < std::pair(b.row, b.column);
        });
        Click(cells[0]);
        Click(cells[1]);
        Tick();
    }
    ASSERT_EQ(window.results.size(), 1);
    EXPECT_EQ(scoresAtTheEnd, 32);
    EXPECT_EQ(game->Player(), 0);
    EXPECT_FALSE(game->IsWaiting());
}

INSTANTIATE_TEST_SUITE_P(Levels, PersonAgainstComputer, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "level_" + std::to_string(info.param); });

} // namespace
} // namespace karuvo::testing
