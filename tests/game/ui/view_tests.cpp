// The game's window on real widgets: what a click shows, how turns resolve on screen, the panel
// and the end-of-game dialog.
#include "TestSupport.h"
#include "ui/qt/ResultDialog.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QToolTip>
#include <gtest/gtest.h>

namespace karuvo::testing {
namespace {

// The panel line as it should look: the text in its colour on the view's background, drawn with
// the view's font with its top-left corner at the line's position.
QImage expectedPanelLine(const BoardWidget& view, const QString& text, const QColor& colour,
                         QSize box) {
    QImage line(box, QImage::Format_RGB32);
    line.fill(view.backgroundColor());
    QPainter painter(&line);
    painter.setFont(view.font());
    painter.setPen(colour);
    painter.drawText(QPoint(0, painter.fontMetrics().ascent()), text);
    return line;
}

QImage shownPanelLine(ViewFixture& f, int dy, QSize box) {
    return f.grab().copy(QRect(QPoint(568, 20 + dy), box));
}

constexpr QSize kLineBox(170, 18);

// A click shows the card's face over its back and leaves the others face down.
TEST(BoardWidget, ClickShowsFaceOthersStayFaceDown) {
    ViewFixture f;
    const auto [first, second] = findCells(f.game().GetBoard(), false);

    f.click(first);

    EXPECT_EQ(f.shownCard(first), f.face(first));
    EXPECT_EQ(f.shownCard(second), f.back());
}

TEST(BoardWidget, MissTurnsBackAndNamesTheOtherPlayer) {
    ViewFixture f;
    const auto [first, second] = findCells(f.game().GetBoard(), false);

    f.click(first);
    f.click(second);
    EXPECT_EQ(f.shownCard(first), f.face(first));
    EXPECT_EQ(f.shownCard(second), f.face(second));
    ASSERT_TRUE(f.waitForTurnEnd());

    EXPECT_EQ(f.shownCard(first), f.back());
    EXPECT_EQ(f.shownCard(second), f.back());
    EXPECT_EQ(shownPanelLine(f, 70, kLineBox),
              expectedPanelLine(*f.view, QStringLiteral("Nyní hraje: Hráč 2"), QColor(0, 215, 0),
                                kLineBox));
}

TEST(BoardWidget, FoundPairLeavesBackgroundAndScores) {
    ViewFixture f;
    const auto [first, second] = findCells(f.game().GetBoard(), true);

    f.click(first);
    f.click(second);
    ASSERT_TRUE(f.waitForTurnEnd());

    EXPECT_EQ(f.shownCard(first), f.emptyCard());
    EXPECT_EQ(f.shownCard(second), f.emptyCard());
    EXPECT_EQ(shownPanelLine(f, 20, kLineBox),
              expectedPanelLine(*f.view, QStringLiteral("Hráč 1: 1"), QColor(255, 0, 0), kLineBox));
}

// The panel shows the names, the scores and the player on turn in their colours.
TEST(BoardWidget, PanelLinesShowInTheirColours) {
    ViewFixture f(2000, {{"Game/Name1", "Alena"}, {"Game/Name2", ""}});

    const struct {
        int dy;
        QString text;
        QColor colour;
    } lines[] = {
        {20, QStringLiteral("Alena: 0"), QColor(255, 0, 0)},
        {40, QStringLiteral(": 0"), QColor(0, 0, 255)},
        {70, QStringLiteral("Nyní hraje: Alena"), QColor(0, 215, 0)},
    };
    for (const auto& line : lines) {
        SCOPED_TRACE(line.text.toStdString());
        EXPECT_EQ(shownPanelLine(f, line.dy, kLineBox),
                  expectedPanelLine(*f.view, line.text, line.colour, kLineBox));
    }
}

TEST(BoardWidget, ClicksWhileTwoCardsUpChangeNothing) {
    ViewFixture f(5000);
    const auto [first, second] = findCells(f.game().GetBoard(), false);
    CellPos other{7, 7};
    while (other == first || other == second)
        --other.column;
    f.click(first);
    f.click(second);

    f.click(other);

    EXPECT_EQ(f.shownCard(other), f.back());
    EXPECT_EQ(f.game().Pick(0), first);
    EXPECT_EQ(f.game().Pick(1), second);
}

// The turn timer runs inside a dialog's own event loop, and each delay resolves one turn only:
// a second resolution of the same miss would hand the turn back to player 1.
TEST(BoardWidget, DelayResolvesOneTurnEvenUnderADialog) {
    ViewFixture f(30);
    const auto [first, second] = findCells(f.game().GetBoard(), false);
    f.click(first);
    f.click(second);
    bool resolvedUnderTheDialog = false;
    f.runner.answers.push_back([&](QDialog& dialog) {
        dialog.show();
        resolvedUnderTheDialog = QTest::qWaitFor([&f] { return !f.game().IsWaiting(); }, 5000);
        return int(QDialog::Rejected);
    });
    f.view->OnSettings();

    EXPECT_TRUE(resolvedUnderTheDialog);
    // The turn timer is the only thing that resolves a turn: once it is stopped and what it had
    // already posted is handled, no second resolution can come.
    EXPECT_FALSE(f.view->isTurnTimerRunning());
    QCoreApplication::processEvents();
    EXPECT_EQ(f.game().Player(), 1);
}

// Plays every pair for player 1 by clicks; the last one ends the game with the result dialog.
TEST(BoardWidget, LastPairShowsResultThenNewGame) {
    ViewFixture f(0);
    QString result;
    QColor greetingColour;
    QColor resultColour;
    int fontPixels = 0;
    f.runner.answers.push_back([&](QDialog& dialog) {
        const auto& shownDialog = static_cast<const ResultDialog&>(dialog);
        const QLabel* greeting = &shownDialog.greetingLabel();
        const QLabel* line = &shownDialog.resultLabel();
        result = line->text();
        greetingColour = greeting->palette().color(QPalette::WindowText);
        resultColour = line->palette().color(QPalette::WindowText);
        fontPixels = line->font().pixelSize();
        return int(QDialog::Accepted);
    });

    for (int pair = 0; pair < 32; ++pair) {
        const auto [first, second] = findCells(f.game().GetBoard(), true);
        f.click(first);
        f.click(second);
        ASSERT_TRUE(f.waitForTurnEnd()) << "pair " << pair;
    }

    EXPECT_EQ(f.runner.dialogCaptions, QStringList{QStringLiteral("Výsledek")});
    EXPECT_EQ(result, QStringLiteral("Vítězí Hráč 1"));
    EXPECT_EQ(greetingColour, QColor(255, 0, 0));
    EXPECT_EQ(resultColour, QColor(0, 0, 255));
    EXPECT_EQ(fontPixels, 16);
    EXPECT_EQ(f.game().Score(0), 0);
    EXPECT_EQ(f.shownCard({0, 0}), f.back());
}

// The rightmost column of `line` that is not the background, or -1.
int lastDrawnColumn(const QImage& line, QColor background) {
    for (int x = line.width() - 1; x >= 0; --x) {
        for (int y = 0; y < line.height(); ++y) {
            if (QColor(line.pixel(x, y)) != background)
                return x;
        }
    }
    return -1;
}

// Long names are cut short with an ellipsis inside the window, the score after them still shows,
// and the panel's tooltip gives every name whole.
TEST(BoardWidget, LongNamesElidedScoreShownWholeInTooltip) {
    const std::string fifteen = "Bartoloměj Dlou";
    const std::string huge(10000, 'W');
    ViewFixture f(30, {{"Game/Name1", fifteen}, {"Game/Name2", huge}});
    const QImage window = f.grab();
    const QColor background = f.view->backgroundColor();
    const QFontMetrics metrics(f.view->font());
    for (int dy : {20, 40, 70}) {
        const QImage line = window.copy(QRect(568, 20 + dy, 740 - 568, metrics.height()));
        const int last = lastDrawnColumn(line, background);
        ASSERT_GT(last, 0) << dy;
        EXPECT_LT(last, line.width() - 2) << "cut off at the window's edge, line " << dy;
    }
    // Player 2's line shows as some run of the name's letters, an ellipsis, and the score.
    const QSize box(740 - 568, metrics.height());
    const QImage line2 = window.copy(QRect(QPoint(568, 60), box));
    bool found = false;
    for (int letters = 1; letters < 60 && !found; ++letters) {
        const QString text =
            QString(letters, QLatin1Char('W')) + QChar(0x2026) + QStringLiteral(": 0");
        found = line2 == expectedPanelLine(*f.view, text, QColor(0, 0, 255), box);
    }
    EXPECT_TRUE(found);

    QHelpEvent help(QEvent::ToolTip, QPoint(600, 60), f.view->mapToGlobal(QPoint(600, 60)));
    QCoreApplication::sendEvent(f.view.get(), &help);
    EXPECT_TRUE(QToolTip::text().contains(shown(fifteen)));
    EXPECT_TRUE(QToolTip::text().contains(shown(f.game().Name(1)))); // as long as the game keeps it
}

} // namespace
} // namespace karuvo::testing
