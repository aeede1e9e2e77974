// The game's windows on a real X server under a real window manager, on a screen of a given size:
// the zoom offered and started at fits the screen, and the dialogs' captions reach the window
// manager exactly as the program gives them.
#include "TestSupport.h"
#include "ui/qt/App.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/ResultDialog.h"
#include "ui/qt/SettingsDialog.h"

#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <gtest/gtest.h>

namespace karuvo::testing {
namespace {

// The caption the window manager shows: the window's _NET_WM_NAME on the X server.
QString captionOnTheServer(const QWidget& window) {
    QProcess xprop;
    xprop.start(
        QStringLiteral(KARUVO_XPROP),
        {QStringLiteral("-id"), QString::number(window.winId()), QStringLiteral("_NET_WM_NAME")});
    if (!xprop.waitForFinished(10000))
        return QStringLiteral("(xprop did not answer)");
    const QString answer = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    const qsizetype quote = answer.indexOf(QLatin1Char('"'));
    return quote < 0 ? answer : answer.mid(quote + 1).chopped(1);
}

TEST(DialogCaptions, ReachTheWindowManagerAsGiven) {
    RecordingRunner runner;
    SettingsDialog settings(Settings{"cisla.bmp", "Hráč 1", "Hráč 2", false, 2000, 2}, runner);
    ResultDialog result(QStringLiteral("Remíza!"));
    struct Case {
        QWidget* dialog;
        QString caption;
    };
    for (const Case& c : {Case{&settings, QStringLiteral("Nastavení")},
                          Case{&result, QStringLiteral("Výsledek")}}) {
        c.dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(c.dialog, 10000));
        // The property is set as the window is mapped; wait until the server has it.
        QString shown;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                shown = captionOnTheServer(*c.dialog);
                return shown == c.caption;
            },
            5000))
            << shown.toStdString();
        c.dialog->hide();
    }
}

// A stored 200 % starts at the largest zoom this screen holds, the menu offers no zoom larger than
// that, and the stored value stays for a larger screen. The largest is given by the test's
// registration, for the screen it made.
TEST(ZoomOnThisScreen, OffersAndStartsAtZoomsThatFit) {
    const int largest = qEnvironmentVariableIntValue("KARUVO_LARGEST_ZOOM");
    ASSERT_TRUE(largest == 100 || largest == 150 || largest == 200) << largest;
    RunningApp program(3, {{"View/Zoom", "200"}, {"Game/Speed", "50"}});
    ASSERT_TRUE(program.started);
    MainWindow& frame = *program.app->mainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame, 10000));
    const QSize expected = QSize(740, 640) * largest / 100;
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame.frameGeometry().size() == expected; }, 5000))
        << frame.frameGeometry().width() << "x" << frame.frameGeometry().height();

    EXPECT_EQ(program.app->board()->zoom(), largest);
    const QRect room = frame.screen()->availableGeometry();
    EXPECT_LE(frame.frameGeometry().width(), room.width());
    EXPECT_LE(frame.frameGeometry().height(), room.height());
    for (std::size_t i = 0; i < kZoomPercents.size(); ++i) {
        QAction* item = frame.actions().zoom[i];
        EXPECT_EQ(item->isVisible(), kZoomPercents[i] <= largest) << kZoomPercents[i];
        EXPECT_EQ(item->isChecked(), kZoomPercents[i] == largest) << kZoomPercents[i];
    }
    program.app.reset();
    EXPECT_EQ(program.settings.values["View/Zoom"], "200");
}

} // namespace
} // namespace karuvo::testing

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    // As the program names itself, so that the window system sees the captions it would.
    karuvo::setUpApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
