// The status bar's lock-key panes on a real X server (a virtual one of its own): the CAP pane
// follows the Caps Lock state that the keyboard extension reports.
#include "TestSupport.h"
#include "ui/qt/App.h"
#include "ui/qt/MainWindow.h"

#include <QApplication>
#include <X11/XKBlib.h>
#include <gtest/gtest.h>

namespace karuvo::testing {
namespace {

void setCapsLock(Display* display, bool on) {
    XkbLockModifiers(display, XkbUseCoreKbd, LockMask, on ? LockMask : 0);
    XSync(display, False);
}

// CAP shows while Caps Lock is on and goes blank when it is off.
TEST(LockKeyPanes, CapPaneFollowsCapsLock) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    RunningApp program(1);
    ASSERT_TRUE(program.started);
    App& app = *program.app;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app.mainWindow()));
    MainWindow& frame = *app.mainWindow();
    const auto capPane = [&frame] { return frame.indicatorTexts().value(0); };

    // The panes start reading the keyboard once the window is up, and then follow it by
    // themselves: nothing here tells them to look.
    setCapsLock(display, true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return capPane() == QStringLiteral("CAP"); }, 10000))
        << "CAP pane shows \"" << capPane().toStdString() << "\" with Caps Lock on";
    setCapsLock(display, false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return capPane().isEmpty(); }, 10000))
        << "CAP pane shows \"" << capPane().toStdString() << "\" with Caps Lock off";
    XCloseDisplay(display);
}

} // namespace
} // namespace karuvo::testing

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
