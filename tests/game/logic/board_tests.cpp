#include "RecordingPlatform.h"
#include "board/CBoard.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace karuvo::testing {
namespace {

using Grid = std::array<std::array<int, 8>, 8>;

Grid CellsOf(const CBoard& board) {
    Grid grid{};
    for (std::uint8_t row = 0; row < 8; ++row) {
        for (std::uint8_t column = 0; column < 8; ++column) {
            grid[row][column] = board.Cell(column, row);
        }
    }
    return grid;
}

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
    const CBoard board(f.random, f.pictures, f.messages);

    EXPECT_EQ(f.random.draws, 128); // one shuffle: 64 swaps of two draws each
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

TEST(Deal, GeneratorOfZerosSendsEverySwapThroughTheFirstCell) {
    BoardFixture f;
    const CBoard board(f.random, f.pictures, f.messages);
    // Each visit swaps with (0,0), so every value moves one cell on and the last lands first.
    const Grid cells = CellsOf(board);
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
    const CBoard board(f.random, f.pictures, f.messages);
    EXPECT_EQ(board.Cell(0, 0), 30); // the card dealt to row 3, column 6
    EXPECT_EQ(board.Cell(6, 3), 0);
    EXPECT_EQ(board.Cell(3, 6), 19); // column 3, row 6 untouched: (6 * 8 + 3) mod 32
}

TEST(Board, StartsWithTheBuiltInPicturesAndLevelTwo) {
    BoardFixture f;
    const CBoard board(f.random, f.pictures, f.messages);
    EXPECT_EQ(board.FaceSheetName(), "cisla.bmp");
    EXPECT_EQ(board.GetLevel(), 2);
    EXPECT_EQ(board.SheetWidth(), 512);
    EXPECT_EQ(board.SheetHeight(), 256);
    EXPECT_TRUE(f.messages.log.isEmpty());
}

TEST(Board, MissingBuiltInPicturesAreReportedOnceEachAndConstructionGoesOn) {
    BoardFixture f;
    f.pictures.missing = {131, 133};
    const CBoard board(f.random, f.pictures, f.messages);
    EXPECT_EQ(f.messages.log,
              QStringList({"message Error loading bitmap", "message Error loading bitmap"}));
    EXPECT_EQ(board.SheetWidth(), 0);
    EXPECT_EQ(board.SheetHeight(), 0);
    EXPECT_EQ(f.random.draws, 128); // still dealt
}

// With the generator of zeros: (0,0) and (0,4) hold 31, (1,0) and (1,4) hold 0.
TEST(Board, QueriesAnswerSafelyOffTheBoard) {
    BoardFixture f;
    CBoard board(f.random, f.pictures, f.messages);
    EXPECT_TRUE(board.InRange(7, 7));
    EXPECT_FALSE(board.InRange(8, 0));
    EXPECT_FALSE(board.InRange(0, 8));
    for (auto [column, row] : {std::pair{8, 0}, {0, 8}, {255, 255}}) {
        EXPECT_TRUE(board.IsGone(column, row)) << column << "," << row;
    }
    EXPECT_FALSE(board.IsGone(0, 0));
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
    CBoard board(f.random, f.pictures, f.messages);
    board.RemoveCard(0, 0);
    board.RemoveCard(0, 4);
    EXPECT_TRUE(board.IsGone(0, 0));
    EXPECT_TRUE(board.IsGone(0, 4));
    EXPECT_EQ(board.Cell(0, 0), kRemovedCard);
    for (std::uint8_t row = 0; row < 8; ++row) {
        for (std::uint8_t column = 0; column < 8; ++column) {
            if (!board.IsGone(column, row)) {
                EXPECT_FALSE(board.IsMatch(0, 0, column, row));
            }
        }
    }
}

TEST(Board, SetLevelTakesOnlyOneToThree) {
    BoardFixture f;
    CBoard board(f.random, f.pictures, f.messages);
    const std::pair<int, int> steps[] = {{0, 2}, {4, 2}, {255, 2}, {3, 3}, {1, 1}, {2, 2}};
    for (auto [level, expected] : steps) {
        board.SetLevel(static_cast<std::uint8_t>(level));
        EXPECT_EQ(board.GetLevel(), expected) << "after SetLevel(" << level << ")";
    }
}

TEST(Board, KnowsPairPassesStrictlyAboveTheLevelThreshold) {
    struct Case {
        int level;
        int draw;
        bool knows;
    };
    // Draws above 99 show that the remainder mod 100 is what counts.
    const Case cases[] = {
        {1, 45, false},   {1, 46, true},  {2, 65, false}, {2, 66, true},
        {2, 32766, true}, {3, 85, false}, {3, 86, true},  {3, 32685, false},
        {1, 99, true},    {3, 99, true},  {1, 0, false},  {2, 100, false},
    };
    for (const Case& c : cases) {
        BoardFixture f;
        CBoard board(f.random, f.pictures, f.messages);
        board.SetLevel(static_cast<std::uint8_t>(c.level));
        f.random.push({c.draw});
        const long drawsBefore = f.random.draws;
        EXPECT_EQ(board.KnowsPair(), c.knows) << "level " << c.level << ", draw " << c.draw;
        EXPECT_EQ(f.random.draws - drawsBefore, 1);
    }
}

TEST(LoadFaceSheet, TakesABitmapFileAndKeepsTheShownName) {
    QTemporaryDir dir;
    const QString path = dir.filePath("sheet.bmp");
    QImage sheet(500, 250, QImage::Format_RGB32);
    sheet.fill(Qt::green);
    ASSERT_TRUE(sheet.save(path, "BMP"));

    BoardFixture f;
    CBoard board(f.random, f.pictures, f.messages);
    EXPECT_TRUE(board.LoadFaceSheet(path));
    EXPECT_EQ(board.SheetWidth(), 500);
    EXPECT_EQ(board.SheetHeight(), 250);
    EXPECT_EQ(board.FaceSheet().pixelColor(10, 10), QColor(Qt::green));
    EXPECT_EQ(board.FaceSheetName(), "cisla.bmp"); // the settings command stores the name
    EXPECT_TRUE(f.messages.log.isEmpty());
}

TEST(LoadFaceSheet, FailureSaysSoAndChangesNothing) {
    QTemporaryDir dir;
    const QString notABitmap = dir.filePath("sheet.bmp");
    QImage png(16, 16, QImage::Format_RGB32);
    png.fill(Qt::red);
    ASSERT_TRUE(png.save(notABitmap, "PNG"));

    for (const QString& file : {dir.filePath("missing.bmp"), notABitmap, QString()}) {
        BoardFixture f;
        CBoard board(f.random, f.pictures, f.messages);
        const qint64 sheetBefore = board.FaceSheet().cacheKey();
        EXPECT_FALSE(board.LoadFaceSheet(file)) << file.toStdString();
        EXPECT_EQ(f.messages.log, QStringList{"message Bitmapa nenalezena!"});
        EXPECT_EQ(board.FaceSheet().cacheKey(), sheetBefore);
        EXPECT_EQ(board.SheetWidth(), 512);
        EXPECT_EQ(board.SheetHeight(), 256);
        EXPECT_EQ(board.FaceSheetName(), "cisla.bmp");
    }
}

} // namespace
} // namespace karuvo::testing
