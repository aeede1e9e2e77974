// The game's window on a real X server under a real window manager (openbox on Xvfb): the board
// takes the keyboard when the window comes up, so keys play at once, and the focus frame goes
// and comes back with the window's activation; zoomed, the frame keeps its proportions outside.
#include "TestSupport.h"
#include "ui/qt/App.h"
#include "ui/qt/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <gtest/gtest.h>

namespace karuvo::testing {
namespace {

// A new player starts the game and plays by keys alone: the keys reach the board.
TEST(KeyboardUnderWindowManager, BoardHasKeysFromTheStart) {
    RunningApp program(3, {{"Game/Speed", "0"}});
    ASSERT_TRUE(program.started);
    App& app = *program.app;
    MainWindow& frame = *app.mainWindow();
    // Whether a new window gets the focus at once is the window manager's policy, and a slow
    // (sanitized, loaded) start can miss its moment; asking for it is what a click would do.
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame, 10000))
        << "the window manager did not activate";
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.board()->hasFocus(); }, 2000));

    // Keys go where the application sends them: to the widget with the keyboard focus.
    const auto [first, second] = findCells(app.board()->game().GetBoard(), true);
    for (CellPos cell : {first, second}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < cell.column; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        for (int i = 0; i < cell.row; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.board()->game().Score(0) == 1; }, 5000));
    EXPECT_TRUE(app.board()->game().IsFocusShown());

    // Another window takes the keyboard: the frame goes, and comes back with ours.
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !app.board()->game().IsFocusShown(); }, 2000));
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return app.board()->game().IsFocusShown(); }, 2000));
}

// At 200 % the whole frame, the window manager's decoration included, is twice 740 by 640 (the
// virtual screen is made large enough to hold it).
TEST(ZoomUnderWindowManager, FrameIsTwiceTheSizeOutside) {
    RunningApp program(3, {{"View/Zoom", "200"}});
    ASSERT_TRUE(program.started);
    MainWindow& frame = *program.app->mainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame, 10000));
    // The decoration is known only once the window manager has framed the window.
    const bool fitted =
        QTest::qWaitFor([&] { return frame.frameGeometry().size() == QSize(1480, 1280); }, 5000);

    EXPECT_TRUE(fitted) << frame.frameGeometry().width() << "x" << frame.frameGeometry().height();
    EXPECT_GT(frame.frameGeometry().height(), frame.geometry().height()) << "no decoration";
    EXPECT_EQ(frame.minimumSize(), frame.maximumSize());

    // Chosen while the window is up, the new zoom refits the frame outside as well.
    frame.actions().zoom[1]->trigger();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return frame.frameGeometry().size() == QSize(1110, 960); }, 5000))
        << frame.frameGeometry().width() << "x" << frame.frameGeometry().height();
}

} // namespace
} // namespace karuvo::testing

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
