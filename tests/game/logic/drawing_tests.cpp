#include "GameFixture.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace karuvo::testing {
namespace {

class Drawing : public GameFixture {
  protected:
    QStringList Paint() {
        const CBoard& board = view->Board();
        RecordingDrawContext dc([&board](const QImage& picture) {
            if (picture.cacheKey() == board.CardBack().cacheKey()) {
                return QStringLiteral("back");
            }
            return picture.cacheKey() == board.FaceSheet().cacheKey() ? QStringLiteral("faces")
                                                                      : QStringLiteral("other");
        });
        view->OnDraw(dc);
        return dc.calls;
    }

    static QStringList Panel(const QString& line1, const QString& line2, const QString& line3) {
        return {"color #ff0000",        "text 568,40 " + line1, "color #0000ff",
                "text 568,60 " + line2, "color #00d700",        "text 568,90 " + line3};
    }

    static QStringList Backs(const QStringList& calls) {
        return calls.filter(QRegularExpression("^copy back"));
    }
};

// With the generator of zeros: (0,0) holds 31, (2,0) holds 1, (1,0) and (1,4) hold 0.

TEST_F(Drawing, FreshGameShowsEveryBackAndThePanel) {
    const QStringList calls = Paint();
    ASSERT_EQ(calls.size(), 64 + 6);
    EXPECT_EQ(Backs(calls).size(), 64);
    EXPECT_EQ(calls[0], "copy back to 20,20 64x64");
    EXPECT_EQ(calls[1], "copy back to 86,20 64x64");
    EXPECT_EQ(calls[8], "copy back to 20,86 64x64"); // row by row
    EXPECT_EQ(calls[63], "copy back to 482,482 64x64");
    EXPECT_EQ(calls.mid(64), Panel("Hráč 1: 0", "Hráč 2: 0", "Nyní hraje: Hráč 1"));
}

TEST_F(Drawing, OneTurnedCardShowsItsFaceOverItsBack) {
    Click({2, 0});
    const QStringList calls = Paint();
    ASSERT_EQ(calls.size(), 64 + 1 + 6);
    EXPECT_EQ(Backs(calls.mid(0, 64)).size(), 64);
    EXPECT_EQ(calls[64], "stretch faces 64,0 64x64 to 152,20 64x64");
}

TEST_F(Drawing, TwoTurnedCardsDrawTheSecondPickFirst) {
    Click({2, 0});
    Click({0, 0});
    const QStringList calls = Paint();
    ASSERT_EQ(calls.size(), 64 + 2 + 6);
    EXPECT_EQ(calls[64], "stretch faces 448,192 64x64 to 20,20 64x64");
    EXPECT_EQ(calls[65], "stretch faces 64,0 64x64 to 152,20 64x64");
}

TEST_F(Drawing, RemovedPairLeavesItsPlacesUndrawn) {
    TakePair(); // id 0, at (1,0) and (1,4)
    const QStringList calls = Paint();
    const QStringList backs = Backs(calls);
    EXPECT_EQ(backs.size(), 62);
    EXPECT_FALSE(backs.contains("copy back to 86,20 64x64"));
    EXPECT_FALSE(backs.contains("copy back to 86,284 64x64"));
    EXPECT_EQ(calls.mid(62), Panel("Hráč 1: 1", "Hráč 2: 0", "Nyní hraje: Hráč 1"));
}

TEST_F(Drawing, PanelShowsTwoDigitScoresEmptyNamesAndPlayerTwoOnTurn) {
    SettingsValues values = view->CurrentSettings();
    values.name1 = "";
    values.name2 = "Bohouš";
    view->ApplySettings(values);
    for (int i = 0; i < 17; ++i) {
        TakePair();
    }
    Miss();
    const QStringList calls = Paint();
    EXPECT_EQ(calls.mid(calls.size() - 6), Panel(": 17", "Bohouš: 0", "Nyní hraje: Bohouš"));
}

TEST_F(Drawing, SheetOf500By250IsCutInto62By62Cells) {
    QTemporaryDir dir;
    const QString path = dir.filePath("faces.bmp");
    QImage sheet(500, 250, QImage::Format_RGB32);
    sheet.fill(Qt::yellow);
    ASSERT_TRUE(sheet.save(path, "BMP"));
    SettingsValues values = view->CurrentSettings();
    values.file = path;
    view->ApplySettings(values);
    ASSERT_EQ(view->Board().SheetWidth(), 500);

    Click({2, 0});
    Click({0, 0});
    const QStringList calls = Paint();
    EXPECT_EQ(calls[64], "stretch faces 434,186 62x62 to 20,20 64x64");
    EXPECT_EQ(calls[65], "stretch faces 62,0 62x62 to 152,20 64x64");
}

TEST_F(Drawing, MissingPicturesDrawNothingButThePanel) {
    pictures.missing = {131, 133};
    MakeView();
    Click({2, 0});
    const QStringList calls = Paint();
    EXPECT_EQ(calls, Panel("Hráč 1: 0", "Hráč 2: 0", "Nyní hraje: Hráč 1"));
    EXPECT_TRUE(window.log.filter("message").isEmpty())
        << "reported once, when the board was built";
}

} // namespace
} // namespace karuvo::testing
