// The View menu's zoom on the real widgets: the whole layout drawn larger, clicks and keys on the
// same cards as before, the sharper art, the frame's size, and the choice remembered apart from
// the game's own stored values.
#include "TestSupport.h"
#include "ui/qt/App.h"
#include "ui/qt/BoardAccessible.h"
#include "ui/qt/MainWindow.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace karuvo::testing {
namespace {

QRect zoomed(const QRect& layout, int percent) {
    return QRect(layout.topLeft() * percent / 100, layout.size() * percent / 100);
}

QImage sharpArt(int resourceId) {
    return asRgb(QImage(QStringLiteral(":/karuvo/%1@2x").arg(resourceId)));
}

// The rows of `area` that hold anything but the background: the height of the text's ink.
int inkHeight(const QImage& area, const QColor& background) {
    int top = area.height(), bottom = -1;
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            if (area.pixelColor(x, y) != background) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return bottom - top + 1;
}

// The game's window at a zoom, sized as the frame gives it room.
class ZoomedView : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        f.view->setZoom(GetParam());
        f.view->resize(QSize(740, 600) * GetParam() / 100);
        QApplication::processEvents();
    }
    QRect onWidget(CellPos cell) const { return zoomed(cardRect(cell), GetParam()); }
    QImage shownCard(CellPos cell) { return f.grab().copy(onWidget(cell)); }

    ViewFixture f{0};
};

// A click on a zoomed card's corners turns that card; a screen reader finds each card where it
// shows.
TEST_P(ZoomedView, ClicksTurnTheCardTheyLandOn) {
    const auto [first, second] = findCells(f.game().GetBoard(), false);
    const QRect firstShown = onWidget(first), secondShown = onWidget(second);

    QTest::mouseClick(f.view.get(), Qt::LeftButton, {}, firstShown.topLeft());
    QTest::mouseClick(f.view.get(), Qt::LeftButton, {}, secondShown.bottomRight());
    ASSERT_EQ(f.game().Turned(), 2);
    EXPECT_EQ(f.game().Pick(0), first);
    EXPECT_EQ(f.game().Pick(1), second);

    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(f.view.get());
    const QPoint origin = f.view->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(board->child(cardChildIndex(second))->rect(), secondShown.translated(origin));
}

// `art` scaled smoothly to `size`, as a painter draws it at that zoom.
QImage drawnSmoothly(const QImage& art, QSize size) {
    QImage drawn(size, QImage::Format_RGB32);
    QPainter painter(&drawn);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), size), art);
    return drawn;
}

// The faces and backs come from the art for twice the size: at 200 % pixel for pixel, at 150 %
// scaled down from it smoothly, with nothing of the neighbouring faces of the sheet at the edges.
TEST_P(ZoomedView, CardsAreDrawnFromTheSharpArt) {
    const auto [first, second] = findCells(f.game().GetBoard(), false);
    QTest::mouseClick(f.view.get(), Qt::LeftButton, {}, onWidget(first).center());
    ASSERT_EQ(f.game().Turned(), 1);

    const int id = f.game().GetBoard().Cell(first.column, first.row);
    const QImage face = sharpArt(131).copy((id % 8) * 128, (id / 8) * 128, 128, 128);
    const QSize size = onWidget(first).size();
    EXPECT_EQ(shownCard(first), drawnSmoothly(face, size));
    EXPECT_EQ(shownCard(second), drawnSmoothly(sharpArt(133), size));
    if (GetParam() == 200) {
        EXPECT_EQ(shownCard(first), face);
    }
}

// The keyboard's focus frame grows with the card it marks: its dark and bright bands cover as
// many more pixels, and the face starts after them.
TEST_P(ZoomedView, FocusFrameGrowsWithTheCard) {
    f.view->activateWindow();
    f.view->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return f.view->hasFocus(); }, 2000));
    QTest::keyClick(f.view.get(), Qt::Key_Right);
    const QImage card = shownCard(CellPos{1, 0});

    const QColor dark(0, 0, 0), bright(255, 200, 0);
    const int frameWidth = 4 * GetParam() / 100;
    QList<QColor> bands;
    for (int x = 0; x < frameWidth; ++x) {
        const QColor shown = card.pixelColor(x, card.height() / 2);
        EXPECT_TRUE(shown == dark || shown == bright) << x;
        bands << shown;
    }
    EXPECT_TRUE(bands.contains(dark) && bands.contains(bright));
    EXPECT_EQ(card.pixelColor(frameWidth - 1, card.height() / 2), dark);
    EXPECT_NE(card.pixelColor(frameWidth + 1, card.height() / 2), dark);
}

// The panel's texts grow with the layout.
TEST_P(ZoomedView, PanelTextGrowsWithTheZoom) {
    const QRect line1(568, 40, 170, 18);
    const int zoomedInk =
        inkHeight(f.grab().copy(zoomed(line1, GetParam())), f.view->backgroundColor());
    f.view->setZoom(100);
    const int normalInk = inkHeight(f.grab().copy(line1), f.view->backgroundColor());
    ASSERT_GT(normalInk, 4);
    EXPECT_NEAR(zoomedInk, normalInk * GetParam() / 100.0, 2.0);
}

// Back at 100 % nothing of the zoom is left: the window shows as if it had never been zoomed.
TEST_P(ZoomedView, BackAtNormalSizeShowsAsBefore) {
    f.view->setZoom(100);
    f.view->resize(740, 600);
    const QImage before = f.grab();
    f.view->setZoom(GetParam());
    f.grab();
    f.view->setZoom(100);
    EXPECT_EQ(f.grab(), before);
}

// The art scaled for the zoom is kept: painting again scales nothing, also with faces up, and
// another zoom scales it anew for its own size, looking as at that zoom from the start.
TEST_P(ZoomedView, ScaledArtIsKeptForTheZoom) {
    const CellPos first = findCells(f.game().GetBoard(), false).first;
    QTest::mouseClick(f.view.get(), Qt::LeftButton, {}, onWidget(first).center());
    const QImage shown = f.grab();
    const int scaled = f.pictures.scalings();
    EXPECT_GT(scaled, 0);
    EXPECT_EQ(f.grab(), shown);
    EXPECT_EQ(f.pictures.scalings(), scaled);

    const int other = GetParam() == 150 ? 200 : 150;
    f.view->setZoom(other);
    f.view->resize(QSize(740, 600) * other / 100);
    f.grab();
    EXPECT_GT(f.pictures.scalings(), scaled);
    const int id = f.game().GetBoard().Cell(first.column, first.row);
    const QImage face = sharpArt(131).copy((id % 8) * 128, (id / 8) * 128, 128, 128);
    const QRect card = zoomed(cardRect(first), other);
    EXPECT_EQ(f.grab().copy(card), drawnSmoothly(face, card.size()));
}

INSTANTIATE_TEST_SUITE_P(Zooms, ZoomedView, ::testing::Values(150, 200),
                         [](const auto& info) { return "zoom_" + std::to_string(info.param); });

// The whole program: the View menu, the frame, and the choice in the store.
class ZoomMenu : public ::testing::Test {
  protected:
    void start(const std::map<std::string, std::string>& stored) {
        settings.values = stored;
        app = std::make_unique<App>(AppServices{settings, random, pictures, runner});
        ASSERT_TRUE(app->InitInstance({"Karuvo"}));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame()));
    }
    MainWindow* frame() { return app->mainWindow(); }
    int checkedZoom() {
        for (std::size_t i = 0; i < kZoomPercents.size(); ++i) {
            if (frame()->actions().zoom[i]->isChecked())
                return kZoomPercents[i];
        }
        return 0;
    }

    MemorySettings settings;
    TimeSeededRandom random{5};
    QtPictures pictures;
    RecordingRunner runner;
    std::unique_ptr<App> app;
};

// The game's own values, all present, so that the game itself writes nothing when it ends.
const std::map<std::string, std::string> kGameValues{
    {"Game/Name1", "Eva"}, {"Game/Name2", "Jan"}, {"Game/Speed", "50"}};

// The View menu keeps its item and adds the three zooms after it.
TEST_F(ZoomMenu, ViewMenuOffersTheZoomsAfterTheStatusBar) {
    start(kGameValues);
    QMenu* view = frame()->menuBar()->actions().at(1)->menu();
    QStringList items;
    for (QAction* action : view->actions())
        items << action->text();
    EXPECT_EQ(items, (QStringList{"&Status Bar", "", "Zvětšení &100 %", "Zvětšení 1&50 %",
                                  "Zvětšení &200 %", "", "&Přečíst stav hry"}));
    EXPECT_EQ(checkedZoom(), 100);
    EXPECT_EQ(frame()->frameGeometry().size(), QSize(740, 640));
}

// Choosing a zoom resizes the frame and remembers it under View at once, and only then; the
// game's values are not touched.
TEST_F(ZoomMenu, ChosenZoomResizesTheFrameAndIsRemembered) {
    start(kGameValues);
    frame()->actions().zoom[2]->trigger();
    EXPECT_EQ(app->board()->zoom(), 200);
    EXPECT_EQ(frame()->frameGeometry().size(), QSize(1480, 1280));
    EXPECT_EQ(settings.values["View/Zoom"], "200");

    frame()->actions().zoom[2]->trigger(); // the zoom already shown
    frame()->actions().zoom[1]->trigger();
    EXPECT_EQ(frame()->frameGeometry().size(), QSize(1110, 960));
    EXPECT_EQ(checkedZoom(), 150);
    app.reset();
    EXPECT_EQ(settings.writes, (Log{"View/Zoom", "View/Zoom"}));
    EXPECT_EQ(settings.values["View/Zoom"], "150");
    EXPECT_EQ(settings.values["Game/Name1"], "Eva");
}

// The stored zoom is shown from the start; one the menu does not offer shows 100 %. Either way
// nothing is written back when the player does not choose.
TEST_F(ZoomMenu, StoredZoomIsShownAndLeftAsItWas) {
    const std::pair<const char*, int> cases[] = {{"150", 150},         {"200", 200},  {"175", 100},
                                                 {"0", 100},           {"-200", 100}, {"zoom", 100},
                                                 {"99999999999", 100}, {"", 100}};
    for (const auto& [stored, shown] : cases) {
        std::map<std::string, std::string> values = kGameValues;
        values["View/Zoom"] = stored;
        settings.writes.clear();
        start(values);
        EXPECT_EQ(app->board()->zoom(), shown) << stored;
        EXPECT_EQ(checkedZoom(), shown) << stored;
        EXPECT_EQ(frame()->frameGeometry().size(), QSize(740, 640) * shown / 100) << stored;
        app.reset();
        EXPECT_TRUE(settings.writes.empty()) << stored;
        EXPECT_EQ(settings.values["View/Zoom"], stored);
    }
}

} // namespace
} // namespace karuvo::testing
