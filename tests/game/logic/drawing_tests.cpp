/*
 * Paints the game into a recording context and compares the logged calls, in order, with the
 * expected ones. The tests change the state through clicks, taken pairs, misses or settings, then
 * call Paint and check the log in slices: card backs first, then turned faces, then the panel's
 * last six entries. Positions in the log therefore depend on how many cards are still on the
 * board.
 */
#include "GameFixture.h"

#include <algorithm>
#include <utility>

namespace karuvo::testing {
namespace {

class Drawing : public GameFixture {
  protected:
    // The draw pass is const: painting leaves the game as it was.
    Log Paint() const {
        const Board& board = game->GetBoard();
        // Pictures are logged by role, found by comparing with the board's own two, so
        // expectations can say "back" or "faces".
        RecordingDrawContext dc([&board](const Picture& picture) -> std::string {
            if (picture == board.CardBack()) {
                return "back";
            }
            return picture == board.FaceSheet() ? "faces" : "other";
        });
        // The const of Paint does not reach through the game pointer; as_const makes this line
        // stop compiling if OnDraw loses its const.
        std::as_const(*game).OnDraw(dc);
        return dc.calls;
    }

    static Log Panel(const std::string& line1, const std::string& line2, const std::string& line3) {
        return {"color #ff0000",        "text 568,40 " + line1, "color #0000ff",
                "text 568,60 " + line2, "color #00d700",        "text 568,90 " + line3};
    }

    static Log Backs(const Log& calls) { return StartingWith(calls, "copy back"); }

    // `first` may be at most calls.size(); a larger value would form an iterator past the end.
    static Log From(const Log& calls, std::size_t first) {
        return Log(calls.begin() + static_cast<std::ptrdiff_t>(first), calls.end());
    }
};

// With the generator of zeros: (0,0) holds 31, (2,0) holds 1, (1,0) and (1,4) hold 0.

TEST_F(Drawing, FreshGameShowsEveryBackAndThePanel) {
    const Log calls = Paint();
    // An assertion, not an expectation, because the indexing below needs all 70 entries.
    ASSERT_EQ(calls.size(), 64 + 6);
    EXPECT_EQ(Backs(calls).size(), 64);
    EXPECT_EQ(calls[0], "copy back to 20,20 64x64");
    EXPECT_EQ(calls[1], "copy back to 86,20 64x64");
    EXPECT_EQ(calls[8], "copy back to 20,86 64x64"); // row by row
    EXPECT_EQ(calls[63], "copy back to 482,482 64x64");
    EXPECT_EQ(From(calls, 64), Panel("Hráč 1: 0", "Hráč 2: 0", "Nyní hraje: Hráč 1"));
}

TEST_F(Drawing, TurnedCardShowsFaceOverItsBack) {
    Click({2, 0});
    const Log calls = Paint();
    ASSERT_EQ(calls.size(), 64 + 1 + 6);
    EXPECT_EQ(Backs(Log(calls.begin() + 0, calls.begin() + 0 + 64)).size(), 64);
    EXPECT_EQ(calls[64], "stretch faces 64,0 64x64 to 152,20 64x64");
}

TEST_F(Drawing, TwoTurnedCardsDrawTheSecondPickFirst) {
    Click({2, 0});
    Click({0, 0});
    const Log calls = Paint();
    ASSERT_EQ(calls.size(), 64 + 2 + 6);
    // Face 31 sits at column 31 % 8 = 7 and row 31 / 8 = 3 of the sheet, hence 7 * 64 = 448 and 3
    // * 64 = 192.
    EXPECT_EQ(calls[64], "stretch faces 448,192 64x64 to 20,20 64x64");
    EXPECT_EQ(calls[65], "stretch faces 64,0 64x64 to 152,20 64x64");
}

TEST_F(Drawing, RemovedPairLeavesItsPlacesUndrawn) {
    TakePair(); // id 0, at (1,0) and (1,4)
    const Log calls = Paint();
    const Log backs = Backs(calls);
    EXPECT_EQ(backs.size(), 62);
    EXPECT_EQ(std::count(backs.begin(), backs.end(), "copy back to 86,20 64x64"), 0);
    // Row 4 starts at 20 + 4 * 66 = 284.
    EXPECT_EQ(std::count(backs.begin(), backs.end(), "copy back to 86,284 64x64"), 0);
    EXPECT_EQ(From(calls, 62), Panel("Hráč 1: 1", "Hráč 2: 0", "Nyní hraje: Hráč 1"));
}

// The panel shows two-digit scores, an empty name and player two on turn.
TEST_F(Drawing, PanelShowsTwoDigitScoresAndEmptyNames) {
    Settings values = game->CurrentSettings();
    values.name1 = "";
    values.name2 = "Bohouš";
    game->ApplySettings(values);
    // A pair keeps the turn, so player one scores all 17; the miss afterwards passes it to player
    // two.
    for (int i = 0; i < 17; ++i) {
        TakePair();
    }
    Miss();
    const Log calls = Paint();
    EXPECT_EQ(Tail(calls, 6), Panel(": 17", "Bohouš: 0", "Nyní hraje: Bohouš"));
}

// A sheet of 500 by 250 is cut into cells of 62 by 62.
TEST_F(Drawing, OddSizedSheetIsCutIntoEqualCells) {
    const std::string path = "faces.bmp";
    pictures.files[path] = Size{500, 250};
    Settings values = game->CurrentSettings();
    values.file = path;
    game->ApplySettings(values);
    ASSERT_EQ(game->GetBoard().SheetWidth(), 500);

    Click({2, 0});
    Click({0, 0});
    const Log calls = Paint();
    // 500 / 8 and 250 / 4 both round down to 62, so face 31 starts at 7 * 62 = 434 and 3 * 62 =
    // 186. The place on the board stays 64 by 64.
    EXPECT_EQ(calls[64], "stretch faces 434,186 62x62 to 20,20 64x64");
    EXPECT_EQ(calls[65], "stretch faces 62,0 62x62 to 152,20 64x64");
}

TEST_F(Drawing, MissingPicturesDrawNothingButThePanel) {
    // Must be set before MakeGame, which builds the board that looks for these pictures.
    pictures.missing = {131, 133};
    MakeGame();
    Click({2, 0});
    const Log calls = Paint();
    EXPECT_EQ(calls, Panel("Hráč 1: 0", "Hráč 2: 0", "Nyní hraje: Hráč 1"));
    EXPECT_TRUE(StartingWith(window.log, "message").empty())
        << "reported once, when the board was built";
}

// Each line may take the panel's width after its indent; only the name in it may be cut short.
TEST_F(Drawing, PanelLinesBoundTheirNamesToThePanel) {
    RecordingDrawContext dc([](const Picture&) { return std::string(); });
    game->OnDraw(dc);
    EXPECT_EQ(dc.widths, (std::vector<int>{180, 180, 180}));
    // The third name is that of the player on turn.
    EXPECT_EQ(dc.names, (std::vector<std::string>{"Hráč 1", "Hráč 2", "Hráč 1"}));
}

} // namespace
} // namespace karuvo::testing
