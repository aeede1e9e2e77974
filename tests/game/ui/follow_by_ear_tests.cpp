// A game a screen reader can follow on the real widgets: what the other player and the computer
// turn, the pairs taken and whose turn it is reach the accessibility interface as it happens,
// and the state is read out on request, in the game's language.
#include "ScreenReader.h"
#include "TestSupport.h"
#include "ui/qt/App.h"
#include "ui/qt/BoardAccessible.h"
#include "ui/qt/MainWindow.h"

#include <QAccessible>
#include <QAction>
#include <gtest/gtest.h>

namespace karuvo::testing {
namespace {

// One text per line, for messages a person can read.
std::string lines(const QStringList& texts) {
    return texts.join(QLatin1Char('\n')).toStdString();
}

QString number(const Game& game, CellPos cell) {
    return QString::number(game.GetBoard().Cell(cell.column, cell.row) + 1);
}

QString turned(const QString& who, const Game& game, CellPos cell) {
    return QStringLiteral("%1 otáčí kartu %2 (řádek %3, sloupec %4).")
        .arg(who, number(game, cell))
        .arg(cell.row + 1)
        .arg(cell.column + 1);
}

TEST(FollowByEar, CardsTurnedByClicksAndThePairTakenAreHeard) {
    ScreenReader reader;
    ViewFixture f(0);
    const auto [first, second] = findCells(f.game().GetBoard(), true);
    const QStringList expected{turned("Hráč 1", f.game(), first),
                               turned("Hráč 1", f.game(), second),
                               "Hráč 1 bere pár, karta " + number(f.game(), first) +
                                   ". Skóre: Hráč 1 1, Hráč 2 0. Nyní hraje: Hráč 1."};
    f.click(first);
    f.click(second);
    ASSERT_TRUE(f.waitForTurnEnd());
    EXPECT_EQ(lines(reader.heard), lines(expected));
}

// The computer's two cards are heard while they are face up, after the turn passed to it.
TEST(FollowByEar, ComputersCardsAreHeardInEnglish) {
    const InEnglish english;
    ScreenReader reader;
    ViewFixture f(500);
    Settings values = f.game().CurrentSettings();
    values.computer = true;
    f.game().ApplySettings(values);
    const auto [first, second] = findCells(f.game().GetBoard(), false);
    f.click(first);
    f.click(second);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.game().Player() == 1; }, 5000));
    ASSERT_EQ(f.game().Turned(), 2);
    const auto said = [&](CellPos cell) {
        return QStringLiteral("Player 2 turns card %1 (row %2, column %3).")
            .arg(number(f.game(), cell))
            .arg(cell.row + 1)
            .arg(cell.column + 1);
    };
    EXPECT_EQ(lines(reader.heard.mid(2)),
              lines({"Player 1 finds no pair; the cards turn back. Now playing: Player 2.",
                     said(f.game().Pick(0)), said(f.game().Pick(1))}));
}

// Ctrl+I and the View menu's item read the state out: score, turn, pairs left, cards face up.
TEST(FollowByEar, StateIsReadOutByKeyAndMenu) {
    RunningApp program(3, {{"Game/Speed", "5000"}});
    ASSERT_TRUE(program.started);
    MainWindow& frame = *program.app->mainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    ScreenReader reader;

    QTest::keyClick(&frame, Qt::Key_I, Qt::ControlModifier);
    ASSERT_EQ(lines(reader.heard), lines({"Skóre: Hráč 1 0, Hráč 2 0. Nyní hraje: Hráč 1. Zbývá "
                                          "párů: 32. Žádná karta není otočená."}));

    Game& game = program.app->board()->game();
    const CellPos first = findCells(game.GetBoard(), false).first;
    QTest::mouseClick(program.app->board(), Qt::LeftButton, {}, cardCentre(first));
    const InEnglish english;
    reader.heard.clear();
    frame.actions().readState->trigger();
    EXPECT_EQ(lines(reader.heard), lines({QStringLiteral("Score: Player 1 0, Player 2 0. Now "
                                                         "playing: Player 1. Pairs left: 32. Cards "
                                                         "face up: card %1 (row %2, column %3).")
                                              .arg(number(game, first))
                                              .arg(first.row + 1)
                                              .arg(first.column + 1)}));
}

// The announcements are the board's last children, after the panel, a notification per slot of
// the game's: a text said stays on its item while the next ones are said on the others.
TEST(FollowByEar, AnnouncementsHaveAnItemPerSlot) {
    ViewFixture f(0);
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(f.view.get());
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->childCount(), kAnnouncementChildIndex + kAnnouncementSlots);
    for (int slot = 0; slot < kAnnouncementSlots; ++slot) {
        QAccessibleInterface* item = board->child(announcementChildIndex(slot));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->role(), QAccessible::Notification);
        EXPECT_EQ(board->indexOfChild(item), announcementChildIndex(slot));
    }
    f.game().OnReadState();
    QAccessibleInterface* state = board->child(announcementChildIndex(f.game().Said().LastSlot()));
    f.game().MoveFocus(FocusMove::Up); // at the edge: said on the next item
    QAccessibleInterface* edge = board->child(announcementChildIndex(f.game().Said().LastSlot()));
    EXPECT_NE(state, edge);
    EXPECT_TRUE(state->text(QAccessible::Name).startsWith(QStringLiteral("Skóre: ")));
    EXPECT_EQ(edge->text(QAccessible::Name), QStringLiteral("Okraj hrací plochy."));
}

} // namespace
} // namespace karuvo::testing
