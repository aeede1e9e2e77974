// The game's window played by keys and read through Qt's accessibility interface, on the real
// widgets.
#include "TestSupport.h"
#include "ui/qt/BoardAccessible.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QColor>
#include <gtest/gtest.h>

namespace karuvo::testing {
namespace {

// Walks the focus frame from the top-left corner to `cell` and turns that card, by keys alone.
void turnByKeys(BoardWidget& view, CellPos cell) {
    QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < cell.column; ++i)
        QTest::keyClick(&view, Qt::Key_Right);
    for (int i = 0; i < cell.row; ++i)
        QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_Space);
}

QAccessibleInterface* cardItem(BoardWidget& view, CellPos cell) {
    return QAccessible::queryAccessibleInterface(&view)->child(cardChildIndex(cell));
}

class KeyboardPlay : public ::testing::Test {
  protected:
    void SetUp() override {
        f.view->activateWindow();
        f.view->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([this] { return f.view->hasFocus(); }, 2000));
    }
    ViewFixture f{0};
};

// Keys turn the focused card through the click's path; the frame shows on it, black and amber.
TEST_F(KeyboardPlay, KeysTurnCardUnderAVisibleFrame) {
    const auto [first, second] = findCells(f.game().GetBoard(), false);
    EXPECT_EQ(f.shownCard(first), f.back()); // before any key, no frame: mouse play unchanged
    turnByKeys(*f.view, first);
    EXPECT_EQ(f.game().Turned(), 1);
    const QImage card = f.shownCard(first);
    EXPECT_EQ(QColor(card.pixel(0, 0)), QColor(0, 0, 0));
    EXPECT_EQ(QColor(card.pixel(1, 32)), QColor(255, 200, 0));
    EXPECT_EQ(card.copy(4, 4, 56, 56), f.face(first).copy(4, 4, 56, 56));

    turnByKeys(*f.view, second); // Enter works as Space does
    EXPECT_TRUE(f.game().IsWaiting());
    ASSERT_TRUE(f.waitForTurnEnd());
    EXPECT_EQ(f.game().Player(), 1);

    QTest::mouseClick(f.view.get(), Qt::LeftButton, {}, cardCentre(first));
    EXPECT_FALSE(f.game().IsFocusShown()); // the mouse takes the frame away
}

// Both players by keys alone, from a fresh board to the result and the next game.
TEST_F(KeyboardPlay, WholeGameByKeysShowsResult) {
    for (int pair = 0; pair < kPairs; ++pair) {
        const auto [first, second] = findCells(f.game().GetBoard(), true);
        turnByKeys(*f.view, first);
        turnByKeys(*f.view, second);
        ASSERT_TRUE(f.waitForTurnEnd());
    }
    EXPECT_EQ(f.runner.dialogCaptions, QStringList{QStringLiteral("Výsledek")});
    EXPECT_EQ(f.game().Score(0), 0);
    EXPECT_EQ(f.game().GetBoard().IsGone(0, 0), false);
}

// Each card is a pressable item named by its place and what it shows; the panel reads as text.
TEST_F(KeyboardPlay, ScreenReaderNamesCardsAndPanel) {
    EXPECT_EQ(cardItem(*f.view, {4, 2})->text(QAccessible::Name),
              QStringLiteral("řádek 3, sloupec 5, rubem nahoru"));
    const InEnglish english;
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(f.view.get());
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->childCount(), 65 + kAnnouncementSlots); // the cards, the panel, what is said
    QAccessibleInterface* card = cardItem(*f.view, {4, 2});
    EXPECT_EQ(card->role(), QAccessible::Button);
    EXPECT_EQ(card->text(QAccessible::Name), QStringLiteral("row 3, column 5, face down"));
    EXPECT_EQ(board->indexOfChild(card), 2 * 8 + 4);
    EXPECT_EQ(board->child(64)->role(), QAccessible::StaticText);
    EXPECT_EQ(board->child(64)->text(QAccessible::Name),
              QStringLiteral("Player 1: 0\nPlayer 2: 0\nNow playing: Player 1")); // default names

    card->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(f.game().Turned(), 1);
    EXPECT_EQ(f.game().Pick(0), (CellPos{4, 2}));
    QTest::keyClick(f.view.get(), Qt::Key_End, Qt::ControlModifier);
    QAccessibleInterface* lastCard = cardItem(*f.view, {7, 7});
    EXPECT_EQ(board->focusChild(), lastCard);
    EXPECT_TRUE(lastCard->state().focused);
    EXPECT_FALSE(card->state().focused);
}

// Turned and taken cards say so, with the number on the face.
TEST_F(KeyboardPlay, ScreenReaderHearsTurnedAndTakenCards) {
    const InEnglish english;
    const auto [first, second] = findCells(f.game().GetBoard(), true);
    const int number = f.game().GetBoard().Cell(first.column, first.row) + 1;
    const QString place =
        QStringLiteral("row %1, column %2").arg(first.row + 1).arg(first.column + 1);
    turnByKeys(*f.view, first);
    EXPECT_EQ(cardItem(*f.view, first)->text(QAccessible::Name),
              place + QStringLiteral(", turned, card %1").arg(number));
    turnByKeys(*f.view, second);
    ASSERT_TRUE(f.waitForTurnEnd());
    EXPECT_EQ(cardItem(*f.view, first)->text(QAccessible::Name), place + QStringLiteral(", taken"));
    EXPECT_TRUE(cardItem(*f.view, first)->state().disabled);
}

} // namespace
} // namespace karuvo::testing
