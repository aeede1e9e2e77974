/*
 * Checks the board's deal, its cell queries and removals, its handling of pictures, and the
 * seeding of the time-based generator. A Board deals in its constructor, from the fixture's
 * generator and pictures, so a test scripts the draws and missing ids first and builds the board
 * afterwards. Results are then read from the cells, the message log and the set of pictures held.
 * An unscripted generator answers 0, which gives a known layout that the query and removal tests
 * rely on.
 */
#include "RecordingPlatform.h"
#include "board/Board.h"
#include "play/TimeSeededRandom.h"

#include <gtest/gtest.h>

namespace karuvo::testing {
namespace {

using Grid = std::array<std::array<int, 8>, 8>;

// The grid is indexed row first while Cell() takes the column first, so grid[3][6] is Cell(6, 3).
Grid CellsOf(const Board& board) {
    Grid grid{};
    for (std::uint8_t row = 0; row < 8; ++row) {
        for (std::uint8_t column = 0; column < 8; ++column) {
            grid[row][column] = board.Cell(column, row);
        }
    }
    return grid;
}

// Declare it before the board: locals are destroyed in reverse order, and the board still releases
// its pictures into `pictures` as it goes.
struct BoardFixture {
    RecordingWindow messages;
    FakePictures pictures;
    ScriptedRandom random;
};

TEST(Deal, ScriptedSequenceGivesThePinnedBoard) {
    PortableRand source(1);
    std::vector<int> script;
    for (int i = 0; i < 128; ++i) {
        script.push_back(source.next());
    }
    BoardFixture f;
    f.random.push(script);
    const Board board(f.random, f.pictures, f.messages);

    EXPECT_EQ(f.random.draws, 128); // one shuffle: 64 swaps of two draws each
    // Depends on the order of the draws as well as their values, so a shuffle that is just as
    // random but draws differently fails here.
    const Grid golden{{{22, 27, 27, 2, 6, 13, 4, 15},
                       {9, 29, 24, 31, 7, 25, 8, 1},
                       {22, 2, 24, 10, 20, 21, 5, 11},
                       {20, 3, 3, 12, 23, 18, 1, 9},
                       {19, 4, 28, 0, 6, 26, 15, 14},
                       {31, 25, 19, 13, 8, 12, 30, 14},
                       {7, 11, 16, 5, 28, 29, 17, 21},
                       {18, 16, 10, 17, 26, 0, 23, 30}}};
    EXPECT_EQ(CellsOf(board), golden);
}

// A generator of zeros sends every swap through the first cell.
TEST(Deal, ZerosSwapEveryCellWithTheFirst) {
    BoardFixture f;
    const Board board(f.random, f.pictures, f.messages);
    // Each visit swaps with (0,0), so every value moves one cell on and the last lands first.
    const Grid cells = CellsOf(board);
    // Before the shuffle a cell holds its index % 32. Visit 1 leaves 0 at index 1, visit 2 leaves
    // 1 at index 2, and so on; index 33 gets 32 % 32 = 0, and the last card, 63 % 32 = 31, stays
    // at the first cell.
    EXPECT_EQ(cells[0][0], 31);
    for (int index = 1; index < 64; ++index) {
        EXPECT_EQ(cells[index / 8][index % 8], (index - 1) % 32) << "cell index " << index;
    }
}

TEST(Shuffle, DrawsTheRowBeforeTheColumn) {
    BoardFixture f;
    // The first visit picks row 3, column 6; every later visit picks its own cell.
    std::vector<int> script{3, 6};
    for (int index = 1; index < 64; ++index) {
        script.push_back(index / 8);
        script.push_back(index % 8);
    }
    f.random.push(script);
    const Board board(f.random, f.pictures, f.messages);
    // Reading the draws as column 3, row 6 would bring 51 % 32 = 19 here instead of 3 * 8 + 6 =
    // 30.
    EXPECT_EQ(board.Cell(0, 0), 30); // the card dealt to row 3, column 6
    EXPECT_EQ(board.Cell(6, 3), 0);
    EXPECT_EQ(board.Cell(3, 6), 19); // column 3, row 6 untouched: (6 * 8 + 3) mod 32
}

TEST(Board, StartsWithTheBuiltInPictures) {
    BoardFixture f;
    const Board board(f.random, f.pictures, f.messages);
    EXPECT_EQ(board.FaceSheetName(), "cisla.bmp");
    EXPECT_EQ(board.SheetWidth(), 512);
    EXPECT_EQ(board.SheetHeight(), 256);
    EXPECT_TRUE(f.messages.log.empty());
}

// Missing built-in pictures are reported once each, and the board is still dealt.
TEST(Board, ReportsEachMissingBuiltInPictureOnce) {
    BoardFixture f;
    f.pictures.missing = {131, 133};
    const Board board(f.random, f.pictures, f.messages);
    EXPECT_EQ(f.messages.log,
              Log({"message Error loading bitmap", "message Error loading bitmap"}));
    // 131 is the id the fake gives 512 by 256, so without it the sheet has no size.
    EXPECT_EQ(board.SheetWidth(), 0);
    EXPECT_EQ(board.SheetHeight(), 0);
    EXPECT_EQ(f.random.draws, 128); // still dealt
}

// With the generator of zeros: (0,0) and (0,4) hold 31, (1,0) and (1,4) hold 0.
TEST(Board, QueriesAnswerSafelyOffTheBoard) {
    BoardFixture f;
    Board board(f.random, f.pictures, f.messages);
    EXPECT_TRUE(board.InRange(7, 7));
    EXPECT_FALSE(board.InRange(8, 0));
    EXPECT_FALSE(board.InRange(0, 8));
    // 255 is the largest 8-bit value, and what -1 becomes when narrowed to one.
    for (auto [column, row] : {std::pair{8, 0}, {0, 8}, {255, 255}}) {
        EXPECT_TRUE(board.IsGone(column, row)) << column << "," << row;
    }
    EXPECT_FALSE(board.IsGone(0, 0));
    // A cell matches itself, so IsMatch alone does not tell a pair from one card named twice.
    EXPECT_TRUE(board.IsMatch(0, 0, 0, 0));
    EXPECT_TRUE(board.IsMatch(0, 0, 0, 4));
    EXPECT_FALSE(board.IsMatch(0, 0, 1, 0));
    EXPECT_FALSE(board.IsMatch(0, 0, 8, 0));
    EXPECT_FALSE(board.IsMatch(0, 8, 0, 0));

    const Grid before = CellsOf(board);
    board.RemoveCard(8, 0);
    board.RemoveCard(255, 255);
    EXPECT_EQ(CellsOf(board), before);
}

TEST(Board, RemovedPairIsGoneAndMatchesNoCard) {
    BoardFixture f;
    Board board(f.random, f.pictures, f.messages);
    // Both cells hold card 31 under the generator of zeros, so this takes a whole pair off.
    board.RemoveCard(0, 0);
    board.RemoveCard(0, 4);
    EXPECT_TRUE(board.IsGone(0, 0));
    EXPECT_TRUE(board.IsGone(0, 4));
    EXPECT_EQ(board.Cell(0, 0), kRemovedCard);
    for (std::uint8_t row = 0; row < 8; ++row) {
        for (std::uint8_t column = 0; column < 8; ++column) {
            // Gone cells are skipped, so the test fixes nothing about comparing two removed cells.
            if (!board.IsGone(column, row)) {
                EXPECT_FALSE(board.IsMatch(0, 0, column, row));
            }
        }
    }
}

// The settings command, not the board, takes the name of a sheet that loaded.
TEST(LoadFaceSheet, TakesTheFileAndKeepsTheShownName) {
    BoardFixture f;
    // A size unlike the built-in 512 by 256 shows that the dimensions come from the new sheet.
    f.pictures.files["sheet.bmp"] = Size{500, 250};
    Board board(f.random, f.pictures, f.messages);
    // Copied before the load, so that its id can still be looked up once the board has let the
    // picture go.
    const Picture builtIn = board.FaceSheet();
    EXPECT_TRUE(board.LoadFaceSheet("sheet.bmp"));
    EXPECT_EQ(board.SheetWidth(), 500);
    EXPECT_EQ(board.SheetHeight(), 250);
    EXPECT_NE(board.FaceSheet(), builtIn);
    EXPECT_EQ(f.pictures.held.count(builtIn.id), 0u) << "the replaced sheet is released";
    EXPECT_EQ(board.FaceSheetName(), "cisla.bmp");
    EXPECT_TRUE(f.messages.log.empty());
}

TEST(LoadFaceSheet, FailureSaysSoAndChangesNothing) {
    // The fake's `files` is empty, so neither name loads; a new fixture for each keeps the log to
    // one message.
    for (const std::string file : {"missing.bmp", ""}) {
        BoardFixture f;
        Board board(f.random, f.pictures, f.messages);
        const Picture sheetBefore = board.FaceSheet();
        EXPECT_FALSE(board.LoadFaceSheet(file)) << file;
        EXPECT_EQ(f.messages.log, Log{"message Bitmapa nenalezena!"});
        EXPECT_EQ(board.FaceSheet(), sheetBefore);
        EXPECT_EQ(board.SheetWidth(), 512);
        EXPECT_EQ(board.SheetHeight(), 256);
        EXPECT_EQ(board.FaceSheetName(), "cisla.bmp");
    }
}

TEST(Board, ReleasesItsPicturesWhenItGoes) {
    BoardFixture f;
    f.pictures.files["sheet.bmp"] = Size{256, 128};
    {
        Board board(f.random, f.pictures, f.messages);
        ASSERT_TRUE(board.LoadFaceSheet("sheet.bmp"));
        // The loaded sheet and the other built-in picture; a built-in sheet not released on
        // replacement would make three.
        EXPECT_EQ(f.pictures.held.size(), 2u);
    }
    EXPECT_TRUE(f.pictures.held.empty());
}

// Two games started within the same second draw differently: the seed is finer than seconds.
TEST(TimeSeededRandom, GeneratorsMadeBackToBackDrawDifferently) {
    TimeSeededRandom first;
    TimeSeededRandom second;
    std::vector<int> firstDraws;
    std::vector<int> secondDraws;
    // Sixteen draws are compared because two differently seeded generators may agree on a single
    // one by chance.
    for (int i = 0; i < 16; ++i) {
        firstDraws.push_back(first.next());
        secondDraws.push_back(second.next());
    }
    EXPECT_NE(firstDraws, secondDraws);
}

} // namespace
} // namespace karuvo::testing
