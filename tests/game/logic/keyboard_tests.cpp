#include "GameFixture.h"

#include <ostream>
#include <utility>

namespace karuvo::testing {
namespace {

class Keyboard : public GameFixture {
  protected:
    // Walks the focus to `cell` by keys alone, as a player would: from the top-left corner.
    void FocusOn(CellPos cell) {
        game->MoveFocus(FocusMove::BoardStart);
        for (int i = 0; i < cell.column; ++i)
            game->MoveFocus(FocusMove::Right);
        for (int i = 0; i < cell.row; ++i)
            game->MoveFocus(FocusMove::Down);
    }
    void TurnByKeys(CellPos cell) {
        FocusOn(cell);
        game->OnTurnFocusedCard();
    }
    Log Paint() const {
        RecordingDrawContext dc([](const Picture&) { return std::string("picture"); });
        std::as_const(*game).OnDraw(dc);
        return dc.calls;
    }
    static Log Frames(const Log& calls) { return StartingWith(calls, "frame"); }
};

struct FocusCase {
    const char* name;
    CellPos from;
    FocusMove move;
    CellPos to;
};

// Names the case in test output, where the default would print the bytes of the struct.
void PrintTo(const FocusCase& c, std::ostream* out) {
    *out << c.name;
}

class FocusMoves : public GameFixture, public ::testing::WithParamInterface<FocusCase> {};

// Each key moves the frame where a player expects; the edges hold it (no wrapping round).
TEST_P(FocusMoves, KeyMovesFrameWithinTheBoard) {
    const FocusCase& c = GetParam();
    game->MoveFocus(FocusMove::BoardStart);
    for (int i = 0; i < c.from.column; ++i)
        game->MoveFocus(FocusMove::Right);
    for (int i = 0; i < c.from.row; ++i)
        game->MoveFocus(FocusMove::Down);
    ASSERT_EQ(game->Focus(), c.from);
    game->MoveFocus(c.move);
    EXPECT_EQ(game->Focus(), c.to);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FocusMoves,
    ::testing::Values(FocusCase{"right", {3, 4}, FocusMove::Right, {4, 4}},
                      FocusCase{"left", {3, 4}, FocusMove::Left, {2, 4}},
                      FocusCase{"up", {3, 4}, FocusMove::Up, {3, 3}},
                      FocusCase{"down", {3, 4}, FocusMove::Down, {3, 5}},
                      FocusCase{"left_at_edge", {0, 4}, FocusMove::Left, {0, 4}},
                      FocusCase{"right_at_edge", {7, 4}, FocusMove::Right, {7, 4}},
                      FocusCase{"up_at_edge", {3, 0}, FocusMove::Up, {3, 0}},
                      FocusCase{"down_at_edge", {3, 7}, FocusMove::Down, {3, 7}},
                      FocusCase{"home", {3, 4}, FocusMove::RowStart, {0, 4}},
                      FocusCase{"end", {3, 4}, FocusMove::RowEnd, {7, 4}},
                      FocusCase{"page_up", {3, 4}, FocusMove::ColumnTop, {3, 0}},
                      FocusCase{"page_down", {3, 4}, FocusMove::ColumnBottom, {3, 7}},
                      FocusCase{"ctrl_home", {3, 4}, FocusMove::BoardStart, {0, 0}},
                      FocusCase{"ctrl_end", {3, 4}, FocusMove::BoardEnd, {7, 7}}),
    [](const auto& info) { return std::string(info.param.name); });

// Space on the focused card takes the click's path: two cards up start the timer.
TEST_F(Keyboard, SpaceTurnsFocusedCardsLikeClicks) {
    const auto pair = PairsOnBoard(game->GetBoard()).begin()->second;
    TurnByKeys(pair.first);
    EXPECT_EQ(game->Turned(), 1);
    game->OnTurnFocusedCard(); // the card already up: ignored as a second click on it is
    EXPECT_EQ(game->Turned(), 1);
    TurnByKeys(pair.second);
    EXPECT_EQ(game->Turned(), 2);
    EXPECT_TRUE(window.timerRunning);
    TurnByKeys({0, 0}); // while waiting: ignored
    EXPECT_EQ(game->Pick(1), pair.second);
    Tick();
    EXPECT_EQ(game->Score(0), 1);
    TurnByKeys(pair.first); // a taken cell: ignored
    EXPECT_EQ(game->Turned(), 0);
}

// Both players by keys alone, to the result and the next game.
TEST_F(Keyboard, WholeGamePlaysByKeysAlone) {
    while (window.results.empty()) {
        const auto pairs = PairsOnBoard(game->GetBoard());
        ASSERT_FALSE(pairs.empty());
        if (pairs.size() > 1 && game->Player() == 0 && pairs.size() % 2 == 0) {
            TurnByKeys(pairs.begin()->second.first); // a miss now and then passes the turn
            TurnByKeys(std::next(pairs.begin())->second.first);
        } else {
            TurnByKeys(pairs.begin()->second.first);
            TurnByKeys(pairs.begin()->second.second);
        }
        ASSERT_TRUE(game->IsWaiting());
        Tick();
    }
    EXPECT_EQ(window.results.size(), 1u);
    EXPECT_EQ(game->Score(0) + game->Score(1), 0); // a fresh game
}

// Mouse play paints as before; the frame shows from the first key and is taken away on request.
TEST_F(Keyboard, FrameShowsOnlyOnceKeysAreUsed) {
    Click({2, 0});
    EXPECT_TRUE(Frames(Paint()).empty());
    window.log.clear();
    game->MoveFocus(FocusMove::Right);
    EXPECT_EQ(Frames(Paint()), Log({"frame 86,20 64x64 #000000 4", "frame 87,21 62x62 #ffc800 2"}));
    // The frame appears on the old cell, then leaves it for the new one.
    EXPECT_EQ(window.log,
              Log({"invalidate 20,20 66x66", "invalidate 20,20 66x66", "invalidate 86,20 66x66"}));
    game->ShowFocus(false);
    EXPECT_TRUE(Frames(Paint()).empty());
    EXPECT_EQ(window.log.back(), "invalidate 86,20 66x66");
}

// What a screen reader hears of a card: face down, its number once turned, or taken.
TEST_F(Keyboard, CardsDescribeWhatTheyShow) {
    const auto pair = PairsOnBoard(game->GetBoard()).begin()->second;
    const CellPos other = std::next(PairsOnBoard(game->GetBoard()).begin())->second.first;
    EXPECT_EQ(game->DescribeCard(pair.first).shown, CardShown::FaceDown);
    Click(pair.first);
    const CardDescription up = game->DescribeCard(pair.first);
    EXPECT_EQ(up.shown, CardShown::FaceUp);
    EXPECT_EQ(up.number, game->GetBoard().Cell(pair.first.column, pair.first.row) + 1);
    EXPECT_EQ(game->DescribeCard(other).shown, CardShown::FaceDown);
    Click(pair.second);
    Tick();
    EXPECT_EQ(game->DescribeCard(pair.first).shown, CardShown::Taken);
    EXPECT_EQ(game->DescribeCard(pair.second).number, 0);
}

} // namespace
} // namespace karuvo::testing
