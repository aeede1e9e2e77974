// Scripts running in the real window: what the commands do to real geometry, pixels, controls and
// message boxes, and how clicks and typing reach the script.
#include "MessageBoxAnswerer.h"
#include "Pictures.h"
#include "RunningInstaller.h"
#include "ScreenBounds.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace installer {
namespace {

using test::kWindowManagerPatienceMs;
using test::MessageBoxAnswerer;
using test::outerBoundsOnScreen;
using test::RunningInstaller;
using test::shownAt;
using test::waitFor;

class ScriptWindowTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // install.ini with these lines, each ended by CR LF.
    void writeScript(std::initializer_list<std::string_view> lines) {
        std::string bytes;
        for (std::string_view line : lines)
            (bytes += line) += "\r\n";
        ASSERT_TRUE(test::writeFile(dir.filePath("install.ini"), bytes));
    }

    QTemporaryDir dir;
};

TEST_F(ScriptWindowTest, WindowCommandsGiveRealGeometry) {
    if (!test::framesFollowDecorationChanges())
        GTEST_SKIP() << "needs a window manager";
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        std::initializer_list<std::string_view> script;
        WindowState state;
        bool framed;
        QRect outer;
    };
    const Case cases[] = {
        {{"p 1 \"640,480\"", "p 2 \"100,50\""}, WindowState::Normal, true, {100, 50, 640, 480}},
        {{"p 1 \"0,0\"", "p 2 \"100,50\""}, WindowState::Maximized, false, screen},
        // A height after a width below 1 is not applied: the window stays maximised.
        {{"p 1 \"0,480\""}, WindowState::Maximized, false, screen},
        {{"p 1 \"640,480\"", "a 5 \"w,0,5\"", "p 1 \"^w,480\"", "p 2 \"100,50\""},
         WindowState::Maximized,
         false,
         screen},
        {{"p 1 \"0,0\"", "p 1 \"640,480\"", "a 5 \"left,0,20\"", "p 2 \"^left,0\""},
         WindowState::Normal,
         true,
         {-20, 0, 640, 480}},
    };
    for (const Case& c : cases) {
        writeScript(c.script);
        RunningInstaller installer(dir.path());
        ASSERT_TRUE(installer.awaitEnd());
        FormWidget& widget = installer.window.widget();
        // Under a window manager the state and the frame arrive when it has dealt with them.
        EXPECT_TRUE(waitFor([&] { return installer.window.windowState() == c.state; },
                            kWindowManagerPatienceMs))
            << "case " << &c - cases;
        QRect outer;
        EXPECT_TRUE(waitFor(
            [&] {
                outer = outerBoundsOnScreen(widget);
                return outer == c.outer;
            },
            kWindowManagerPatienceMs))
            << "case " << &c - cases << ": " << outer.x() << "," << outer.y() << " "
            << outer.width() << "x" << outer.height();
        EXPECT_EQ(widget.windowFlags().testFlag(Qt::FramelessWindowHint), !c.framed);
    }
}

TEST_F(ScriptWindowTest, OnlyTheLastPictureSurvivesARepaint) {
    ASSERT_TRUE(test::writeBitmap(dir.filePath("red.bmp"), Qt::red, QSize(20, 10)));
    ASSERT_TRUE(test::writeBitmap(dir.filePath("blue.bmp"), Qt::blue, QSize(20, 10)));
    // The pictures come after a click, so the window's first showing cannot repaint them away.
    writeScript({"o 1 \"go,1,200,200,75,25,1,Go\"", "a 1 \"go,l1\"", "s", "^l1",
                 "p 3 \"red.bmp,10,20\"", "p 3 \"blue.bmp,60,70\""});
    RunningInstaller installer(dir.path());
    ASSERT_TRUE(installer.awaitWaiting());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&installer.window.widget()));
    QTest::mouseClick(installer.control<QPushButton>("go"), Qt::LeftButton);
    ASSERT_TRUE(installer.awaitEnd());
    FormWidget& widget = installer.window.widget();
    EXPECT_EQ(shownAt(widget, 10, 20), QColor(Qt::red));
    EXPECT_EQ(shownAt(widget, 79, 79), QColor(Qt::blue));

    widget.hide(); // covered and uncovered
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    EXPECT_TRUE(waitFor([&] { return shownAt(widget, 10, 20) == widget.windowColor(); }));
    EXPECT_EQ(shownAt(widget, 60, 70), QColor(Qt::blue));
    EXPECT_EQ(shownAt(widget, 80, 70), widget.windowColor());
}

// Pictures drawn before the window was first painted stay until it is repainted, as later ones do.
TEST_F(ScriptWindowTest, PicturesDrawnBeforeTheFirstPaintStayOnTheWindow) {
    const std::pair<const char*, Qt::GlobalColor> pictures[] = {
        {"red.bmp", Qt::red}, {"green.bmp", Qt::green}, {"blue.bmp", Qt::blue}};
    for (const auto& [name, colour] : pictures)
        ASSERT_TRUE(test::writeBitmap(dir.filePath(name), colour, QSize(20, 10)));
    writeScript({"p 1 \"500,400\"", "p 3 \"red.bmp,10,20\"", "p 3 \"green.bmp,60,70\"",
                 "p 3 \"blue.bmp,110,120\"", "s"});
    RunningInstaller installer(dir.path());
    ASSERT_TRUE(installer.awaitWaiting());
    FormWidget& widget = installer.window.widget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    // The window manager may still be sizing the window; that keeps what is shown as well.
    waitFor([&] { return widget.frameGeometry().size() == QSize(500, 400); }, 2000);
    EXPECT_EQ(shownAt(widget, 10, 20), QColor(Qt::red));
    EXPECT_EQ(shownAt(widget, 60, 70), QColor(Qt::green));
    EXPECT_EQ(shownAt(widget, 110, 120), QColor(Qt::blue));

    widget.hide(); // gone from the screen and back: a real repaint
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    EXPECT_TRUE(waitFor([&] { return shownAt(widget, 10, 20) == widget.windowColor(); }));
    EXPECT_EQ(shownAt(widget, 60, 70), widget.windowColor());
    EXPECT_EQ(shownAt(widget, 110, 120), QColor(Qt::blue));
}

// Where controls overlap the later one lies on top: Qt's own hit test finds it, it is painted over
// the earlier one, and a click at the point reaches it. Hidden, it lets the click through.
TEST_F(ScriptWindowTest, TheLaterOfTwoOverlappingControlsLiesOnTop) {
    writeScript({"p 4 \"str,order,\"", "o 1 \"under,2,10,10,100,30,1,\"",
                 "o 1 \"over,1,30,15,100,30,1,Over\"", "a 1 \"under,under\"", "a 1 \"over,over\"",
                 "s", "^over", "a 2 \"order,^order,O\"", "o 1 \"over,1,30,15,100,30,0,Over\"", "s",
                 "^under", "a 2 \"order,^order,U\""});
    RunningInstaller installer(dir.path());
    ASSERT_TRUE(installer.awaitWaiting());
    FormWidget& widget = installer.window.widget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    auto* under = installer.control<QLineEdit>("under");
    auto* over = installer.control<QPushButton>("over");
    ASSERT_TRUE(under && over);
    const QPoint inBoth(35, 35);
    EXPECT_EQ(widget.childAt(inBoth), over);
    const QImage shown = widget.grab().toImage();
    EXPECT_EQ(shown.pixelColor(inBoth),
              over->grab().toImage().pixelColor(over->mapFrom(&widget, inBoth)));
    EXPECT_NE(shown.pixelColor(inBoth),
              under->grab().toImage().pixelColor(under->mapFrom(&widget, inBoth)));

    // Through the window, as the window system delivers a click: Qt finds the widget under it.
    QTest::mouseClick(widget.windowHandle(), Qt::LeftButton, {}, inBoth);
    ASSERT_TRUE(
        waitFor([&] { return installer.strVar("order") && *installer.strVar("order") == "O"; }));
    ASSERT_TRUE(installer.awaitWaiting());
    EXPECT_EQ(widget.childAt(inBoth), under);
    QTest::mouseClick(widget.windowHandle(), Qt::LeftButton, {}, inBoth);
    EXPECT_TRUE(waitFor([&] { return *installer.strVar("order") == "OU"; }));
}

TEST_F(ScriptWindowTest, AClickOnABoundButtonResumesAtItsLabel) {
    writeScript({
        "o 1 \"next,1,10,200,75,25,1,Dal\x9a\xed\"",
        "a 1 \"next,l2\"",
        "s",
        "p 4 \"int,r,1\"",
        "^l2",
        "p 4 \"int,r,2\"",
    });
    RunningInstaller installer(dir.path());
    ASSERT_TRUE(installer.awaitWaiting());
    auto* next = installer.awaitControl<QPushButton>("next");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->text(), QString::fromUtf8("Další"));
    EXPECT_EQ(next->geometry(), QRect(10, 200, 75, 25));
    test::settle();
    EXPECT_FALSE(installer.window.ticking()) << "an idle wait must not wake the process";
    EXPECT_EQ(installer.intVar("r"), nullptr) << "nothing runs before the click";

    QTest::mouseClick(next, Qt::LeftButton);
    ASSERT_TRUE(installer.awaitEnd());
    ASSERT_NE(installer.intVar("r"), nullptr);
    EXPECT_EQ(*installer.intVar("r"), 2);
    EXPECT_FALSE(installer.window.ticking()) << "nor the end of the script";
}

TEST_F(ScriptWindowTest, WhatTheUserTypesReachesTheScriptInWindows1250) {
    writeScript({
        "o 1 \"cil,2,10,10,200,21,1,C:\\Program Files\"",
        "o 1 \"ok,1,10,40,75,25,1,OK\"",
        "a 1 \"ok,l1\"",
        "s",
        "^l1",
        "a 6 \"cil,answer\"",
    });
    RunningInstaller installer(dir.path());
    ASSERT_TRUE(installer.awaitWaiting());
    auto* edit = installer.awaitControl<QLineEdit>("cil");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "C:\\Program Files");

    edit->clear();
    edit->setFocus();
    test::typeText(*edit, QString::fromUtf8("Přehled 日"));
    QTest::mouseClick(installer.control<QPushButton>("ok"), Qt::LeftButton);
    ASSERT_TRUE(installer.awaitEnd());
    ASSERT_NE(installer.strVar("answer"), nullptr);
    EXPECT_EQ(*installer.strVar("answer"), "P\xf8"
                                           "ehled ?");
}

// What a screen reader hears for each control, asked through Qt's accessibility layer: a button
// its caption, an edit box the caption of the label button made just before it, else the caption
// read just before it; the window is a frame with its title, its first control has the focus
// once the script waits; and Tab walks the controls in the order the script made them, whatever
// lies on top.
TEST_F(ScriptWindowTest, ControlsHaveTheNamesAReaderExpectsAndTabFollowsCreation) {
    writeScript({
        "o 1 \"folderLabel,1,10,10,100,20,1,&C\xedlov\xe1 slo\x9eka:\"",
        "o 1 \"folder,2,10,30,150,21,1,C:\\Hry\"",
        "o 1 \"browse,1,170,30,60,21,1,&Proch\xe1zet\"",
        "o 1 \"nick,2,10,60,150,21,1,\"",
        "o 1 \"hiddenLabel,1,10,90,100,20,0,Hidden\"",
        "o 1 \"code,2,10,110,150,21,1,123\"",
        "o 1 \"cover,1,0,0,250,150,1,\"", // made last, lies above the rest
        "o 2 \"cover\"",
        "o 1 \"first,1,10,130,60,21,1,First\"",
        "a 1 \"browse,relabel\"",
        "s",
        "^relabel",
        "o 1 \"folderLabel,1,10,10,100,20,1,Kam:\"",
        "a 1 \"folderLabel,relabel\"",
        "s",
    });
    RunningInstaller installer(dir.path());
    ASSERT_TRUE(installer.awaitWaiting());
    const auto said = [&](const char* name) {
        QWidget* control = installer.control<QWidget>(name);
        return control ? QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name)
                       : QStringLiteral("(none)");
    };
    struct Case {
        const char* control;
        QString name;
    };
    for (const Case& c : {Case{"folderLabel", QString::fromUtf8("Cílová složka:")},
                          Case{"folder", QString::fromUtf8("Cílová složka:")},
                          Case{"browse", QString::fromUtf8("Procházet")},
                          Case{"nick", QString::fromUtf8("Procházet")},
                          Case{"code", QString::fromUtf8("Procházet")}})
        EXPECT_EQ(said(c.control), c.name) << c.control;

    QWidget& form = installer.window.widget();
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(&form);
    EXPECT_EQ(frame->role(), QAccessible::Window);
    EXPECT_EQ(frame->text(QAccessible::Name), QString::fromLatin1(QtWindow::kCaption));
    EXPECT_EQ(form.focusWidget(), installer.control<QWidget>("folderLabel"));
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    installer.control<QWidget>("folderLabel")->setFocus();
    QStringList walked;
    for (int step = 0; step < 6; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << QApplication::focusWidget()->objectName();
    }
    // The hidden button is passed over; after the last control Tab comes round to the first.
    EXPECT_EQ(walked, QStringList({"folder", "browse", "nick", "code", "first", "folderLabel"}));

    // Bound to a click, the label is no label any more, but still the caption above the box.
    QTest::mouseClick(installer.control<QPushButton>("browse"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return said("folder") == QStringLiteral("Kam:"); }))
        << said("folder").toStdString();
}

// A script fault is reported in Czech and ends the installer.
TEST_F(ScriptWindowTest, ScriptFaultIsReportedAndEndsTheInstaller) {
    writeScript({"~ the kind must be int or str", "p 4 \"Int,n,5\"", "p 4 \"int,after,1\""});
    MessageBoxAnswerer answerer;
    RunningInstaller installer(dir.path());
    ASSERT_TRUE(waitFor([&] { return installer.window.isClosed(); }));
    ASSERT_EQ(answerer.shown().size(), 1u);
    EXPECT_EQ(answerer.shown()[0].text,
              QString::fromUtf8("Chyba v načítání souboru install.ini na řádku 2"));
    EXPECT_EQ(answerer.shown()[0].caption, "ERROR");
    EXPECT_EQ(answerer.shown()[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(installer.intVar("after"), nullptr);
}

TEST_F(ScriptWindowTest, AMissingScriptIsReportedAndEndsTheInstaller) {
    MessageBoxAnswerer answerer;
    RunningInstaller installer(dir.path());
    ASSERT_TRUE(waitFor([&] { return installer.window.isClosed(); }));
    ASSERT_EQ(answerer.shown().size(), 1u);
    EXPECT_EQ(answerer.shown()[0].text,
              QString::fromUtf8("Chyba v načítání souboru install.ini-soubor neexistuje,nebo je "
                                "umístěn v neaktuálním aresáři"));
    EXPECT_EQ(answerer.shown()[0].caption, "ERROR");
}

// A refused control name gets the error report and the script goes on.
TEST_F(ScriptWindowTest, RefusedControlNameIsReportedAndScriptGoesOn) {
    writeScript({"o 1 \"1ok,1,10,10,75,25,1,Go\"", "p 4 \"int,after,3\""});
    MessageBoxAnswerer answerer;
    RunningInstaller installer(dir.path());
    ASSERT_TRUE(installer.awaitEnd());
    ASSERT_EQ(answerer.shown().size(), 1u);
    EXPECT_EQ(answerer.shown()[0].caption, QGuiApplication::applicationDisplayName());
    EXPECT_EQ(answerer.shown()[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(answerer.shown()[0].text.contains("1ok"));
    ASSERT_NE(installer.intVar("after"), nullptr);
    EXPECT_EQ(*installer.intVar("after"), 3);
    EXPECT_TRUE(installer.window.widget().findChildren<QAbstractButton*>().isEmpty());
    EXPECT_FALSE(installer.window.isClosed());
}

// The report of an escaped error is open, and the script goes on behind it: the copy after the
// failed picture is made before anyone answers the box.
TEST_F(ScriptWindowTest, ScriptRunsOnWhileTheErrorReportIsOpen) {
    ASSERT_TRUE(test::writeFile(dir.filePath("m.txt"), "payload"));
    writeScript({"p 3 \"chybi.bmp,5,6\"", "p 6 \"m.txt,after.txt\""});
    // The box runs its own loop inside a tick, so the user is played by a timer, as in a loop.
    // Without ticks the copy never comes; the user gives up after a while so the test can fail.
    bool copiedBehindTheBox = false;
    const QDeadlineTimer patience(5000);
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible())
                continue;
            copiedBehindTheBox = QFile::exists(dir.filePath("after.txt"));
            if (copiedBehindTheBox || patience.hasExpired())
                box->button(QMessageBox::Ok)->click();
        }
    });
    user.start(5);
    RunningInstaller installer(dir.path());
    EXPECT_TRUE(waitFor([&] { return copiedBehindTheBox; }))
        << "no tick reached the script while the report was open";
    EXPECT_TRUE(installer.awaitEnd());
    EXPECT_EQ(test::readFile(dir.filePath("after.txt")), "payload");
}

// The close box while a loop copies a big file: the installer ends soon after, and what the copy in
// progress wrote is either the whole file or gone, never half of it. The loop never leaves its
// first tick, so the user is played by a timer, as in a loop, and closes once the copy has begun.
TEST_F(ScriptWindowTest, CloseBoxEndsALoopOfBigCopies) {
    const std::string content(50'000'000, 'b');
    ASSERT_TRUE(test::writeFile(dir.filePath("big.bin"), content));
    writeScript({"x", "^l", "p 6 \"big.bin,out.bin\"", "j \"l\""});
    bool closeRequested = false;
    QTimer user;
    std::unique_ptr<RunningInstaller> installer;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (closeRequested || !installer || !QFile::exists(dir.filePath("out.bin")))
            return;
        closeRequested = true;
        // The user's click on the close box, as the window system hands it to the window.
        QCoreApplication::postEvent(installer->window.widget().windowHandle(), new QCloseEvent);
    });
    user.start(5);
    installer = std::make_unique<RunningInstaller>(dir.path());
    EXPECT_TRUE(waitFor([&] { return installer->window.isClosed(); }, 60000))
        << (closeRequested ? "still running after the close request" : "the copy never began");
    if (QFile::exists(dir.filePath("out.bin"))) {
        const QByteArray left = test::readFile(dir.filePath("out.bin"));
        EXPECT_EQ(left.size(), qsizetype(content.size())) << "a half-written copy was left";
        EXPECT_TRUE(left.toStdString() == content);
    }
}

} // namespace
} // namespace installer
