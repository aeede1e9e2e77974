// The pixels behind the board's picture handles: built-in pictures and bitmap files named by the
// user, read with Qt.
#include "../logic/RecordingPlatform.h"
#include "board/Board.h"
#include "ui/qt/QtPictures.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace karuvo::testing {
namespace {

struct QtBoardFixture {
    RecordingWindow messages;
    QtPictures pictures;
    ScriptedRandom random;
};

TEST(QtPictures, BoardTakesBitmapFileAsFaceSheet) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("listy karet ž.bmp"));
    QImage sheet(500, 250, QImage::Format_RGB32);
    sheet.fill(Qt::green);
    ASSERT_TRUE(sheet.save(path, "BMP"));

    QtBoardFixture f;
    Board board(f.random, f.pictures, f.messages);
    EXPECT_TRUE(board.LoadFaceSheet(path.toStdString()));
    EXPECT_EQ(board.SheetWidth(), 500);
    EXPECT_EQ(board.SheetHeight(), 250);
    const QImage* loaded = f.pictures.image(board.FaceSheet());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->pixelColor(10, 10), QColor(Qt::green));
    EXPECT_EQ(board.FaceSheetName(), "cisla.bmp"); // the settings command stores the name
    EXPECT_TRUE(f.messages.log.empty());
    EXPECT_EQ(f.pictures.count(), 2u) << "the built-in sheet is released";
}

// Missing files, PNGs named .bmp and empty names do not load: only Windows bitmaps do.
TEST(QtPictures, OnlyBitmapFilesLoad) {
    QTemporaryDir dir;
    const QString notABitmap = dir.filePath(QStringLiteral("sheet.bmp"));
    QImage png(16, 16, QImage::Format_RGB32);
    png.fill(Qt::red);
    ASSERT_TRUE(png.save(notABitmap, "PNG"));

    for (const QString& file :
         {dir.filePath(QStringLiteral("missing.bmp")), notABitmap, QString()}) {
        QtBoardFixture f;
        Board board(f.random, f.pictures, f.messages);
        const Picture sheetBefore = board.FaceSheet();
        EXPECT_FALSE(board.LoadFaceSheet(file.toStdString())) << file.toStdString();
        EXPECT_EQ(f.messages.log, Log{"message Bitmapa nenalezena!"});
        EXPECT_EQ(board.FaceSheet(), sheetBefore);
        EXPECT_NE(f.pictures.image(sheetBefore), nullptr);
        EXPECT_EQ(board.SheetWidth(), 512);
        EXPECT_EQ(board.SheetHeight(), 256);
        EXPECT_EQ(board.FaceSheetName(), "cisla.bmp");
    }
}

// Built-in pictures come with their sizes and are released with the board.
TEST(QtPictures, BuiltInPicturesLiveAsLongAsBoard) {
    QtBoardFixture f;
    {
        Board board(f.random, f.pictures, f.messages);
        EXPECT_EQ(board.FaceSheet().size, (Size{512, 256}));
        EXPECT_EQ(board.CardBack().size, (Size{64, 64}));
        EXPECT_EQ(f.pictures.count(), 2u);
    }
    EXPECT_EQ(f.pictures.count(), 0u);
    EXPECT_FALSE(f.pictures.builtInPicture(999).valid());
}

} // namespace
} // namespace karuvo::testing
