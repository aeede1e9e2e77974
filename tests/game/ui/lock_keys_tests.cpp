// The status bar's lock-key panes on a real X server (run under xvfb-run): the CAP pane follows
// the Caps Lock state that the keyboard extension reports.
#include "UiTestSupport.h"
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
    QTest::qWait(50); // the panes start reading once the window is up

    setCapsLock(display, true);
    app.mainWindow()->updateIndicators();
    const QStringList whileOn = app.mainWindow()->indicatorTexts();
    setCapsLock(display, false);
    app.mainWindow()->updateIndicators();
    const QStringList whileOff = app.mainWindow()->indicatorTexts();
    XCloseDisplay(display);

    EXPECT_EQ(whileOn.value(0), QStringLiteral("CAP"));
    EXPECT_EQ(whileOff.value(0), QString());
}

} // namespace
} // namespace karuvo::testing

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
