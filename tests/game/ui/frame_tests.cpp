// The application shell on real widgets: start-up, the fixed frame, menu prompts in the status
// bar, the accelerators and the document that never writes.
#include "TestSupport.h"
#include "ui/qt/App.h"
#include "ui/qt/MainWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace karuvo::testing {
namespace {

class Shell : public ::testing::Test {
  protected:
    void start(QStringList arguments = {"Karuvo"}) {
        settings.values["Game/Speed"] = "50";
        app = std::make_unique<App>(AppServices{settings, random, pictures, runner});
        started = app->InitInstance(arguments);
        if (started) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(frame()));
            frame()->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(frame()));
        }
    }
    MainWindow* frame() { return app->mainWindow(); }
    Game& game() { return app->board()->game(); }
    void click(CellPos cell) {
        QTest::mouseClick(app->board(), Qt::LeftButton, {}, cardCentre(cell));
    }
    QMenu* menu(int index) { return frame()->menuBar()->actions().at(index)->menu(); }

    MemorySettings settings;
    TimeSeededRandom random{11};
    QtPictures pictures;
    RecordingRunner runner;
    std::unique_ptr<App> app;
    bool started = false;
};

// Starts with a fixed frame captioned Karuvo, its menu, and OK in the status bar.
TEST_F(Shell, StartsWithFixedFrameMenuAndStatusBar) {
    start();
    ASSERT_TRUE(started);

    EXPECT_EQ(frame()->frameGeometry().size(), QSize(740, 640));
    EXPECT_EQ(frame()->minimumSize(), frame()->maximumSize());
    EXPECT_FALSE(frame()->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(frame()->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(frame()->windowTitle(), QStringLiteral("Karuvo"));
    QStringList menus;
    for (QAction* action : frame()->menuBar()->actions())
        menus << action->text();
    EXPECT_EQ(menus, (QStringList{"&Hra", "&Zobrazit", "&Help"}));
    QStringList items;
    for (QAction* action : menu(0)->actions())
        items << action->text() + '|' + action->shortcut().toString();
    EXPECT_EQ(items, (QStringList{"&Nová hra|Ctrl+N", "Nastavení|", "|", "K&onec|Ctrl+Q"}));
    EXPECT_EQ(frame()->messagePaneText(), QStringLiteral("OK"));
    EXPECT_EQ(game().Turned(), 0);
}

TEST_F(Shell, HighlightedItemShowsPromptUntilMenuCloses) {
    start();
    QMenu* game = menu(0);
    game->popup(frame()->mapToGlobal(QPoint(0, 0)));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(game));

    game->setActiveAction(frame()->actions().settings);
    EXPECT_EQ(frame()->messagePaneText(), QStringLiteral("Nastavení programu"));
    game->setActiveAction(frame()->actions().newGame);
    EXPECT_EQ(frame()->messagePaneText(), QStringLiteral("Spustí novou hru"));

    game->close();
    EXPECT_EQ(frame()->messagePaneText(), QStringLiteral("OK"));
}

// Ctrl+N while two cards are up starts a new game with no pending turn.
TEST_F(Shell, CtrlNDuringTurnStartsFreshGame) {
    start();
    const auto [first, second] = findCells(game().GetBoard(), true);
    click(first);
    click(second);
    ASSERT_TRUE(game().IsWaiting());

    QTest::keyClick(frame(), Qt::Key_N, Qt::ControlModifier);
    // With the turn timer stopped (the only thing that resolves a turn) and what it had already
    // posted handled, the old turn can no longer touch the new game.
    EXPECT_FALSE(app->board()->isTurnTimerRunning());
    QCoreApplication::processEvents();

    EXPECT_FALSE(game().IsWaiting());
    EXPECT_EQ(game().Turned(), 0);
    EXPECT_EQ(game().Score(0) + game().Score(1), 0);
    for (int cell = 0; cell < 64; ++cell)
        EXPECT_FALSE(game().GetBoard().IsGone(std::uint8_t(cell % 8), std::uint8_t(cell / 8)));
}

// Ctrl+Q, the desktop's usual key, quits as the menu's item does, from the board too; the game's
// values are saved as the window goes.
TEST_F(Shell, CtrlQQuits) {
    start();
    ASSERT_TRUE(frame()->isVisible());
    QTest::keyClick(app->board(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !frame()->isVisible(); }, 2000));
    app.reset();
    EXPECT_EQ(settings.values["Game/Name1"], "Hráč 1");
}

// Hiding the status bar keeps the board in place; showing it checks the item again.
TEST_F(Shell, StatusBarToggleKeepsBoardInPlace) {
    start();
    QAction* toggle = frame()->actions().statusBar;
    const QPoint boardAt = app->board()->mapTo(frame(), QPoint(20, 20));

    toggle->trigger();
    EXPECT_FALSE(frame()->statusBar()->isVisible());
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(app->board()->mapTo(frame(), QPoint(20, 20)), boardAt);

    toggle->trigger();
    EXPECT_TRUE(frame()->statusBar()->isVisible());
    EXPECT_TRUE(toggle->isChecked());
}

// A file named on the command line that cannot be opened ends start-up with a message.
TEST_F(Shell, UnopenableCommandLineFileEndsStartUp) {
    start({"Karuvo", "/no/such/file.krv"});

    EXPECT_FALSE(started);
    EXPECT_EQ(frame(), nullptr);
    ASSERT_EQ(runner.messages.size(), 1);
    EXPECT_TRUE(runner.messages[0].contains("/no/such/file.krv"));
}

// Opening and saving neither change the game nor write to the file.
TEST_F(Shell, OpenAndSaveLeaveGameAndFileAlone) {
    QTemporaryDir folder;
    const QString path = folder.filePath("game.krv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    file.close();
    start({"Karuvo", path});
    ASSERT_TRUE(started);
    const auto [first, second] = findCells(game().GetBoard(), false);
    click(first);

    runner.filesToOpen << path;
    QTest::keyClick(frame(), Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(frame(), Qt::Key_S, Qt::ControlModifier);

    EXPECT_EQ(app->documentPath(), path);
    EXPECT_EQ(game().Turned(), 1);
    EXPECT_EQ(game().Pick(0), first);
    EXPECT_EQ(frame()->windowTitle(), QStringLiteral("Karuvo"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("keep me"));
    EXPECT_TRUE(runner.messages.isEmpty());
}

TEST_F(Shell, AboutBoxShowsFromTheHelpMenu) {
    start();
    frame()->actions().about->trigger();
    EXPECT_EQ(runner.dialogCaptions, QStringList{QStringLiteral("About Karuvo")});
}

} // namespace
} // namespace karuvo::testing
