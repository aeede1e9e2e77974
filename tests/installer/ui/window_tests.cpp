// The real Qt window behind the seam, driven through Platform the way the interpreter drives it.
#include "FakeInterpreter.h"
#include "MessageBoxAnswerer.h"
#include "Pictures.h"
#include "RunningInstaller.h"
#include "ScreenBounds.h"
#include "ui/qt/QtWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <gtest/gtest.h>

namespace installer {
namespace {

using test::FakeInterpreter;
using test::kWindowManagerPatienceMs;
using test::MessageBoxAnswerer;
using test::outerBoundsOnScreen;
using test::shownAt;
using test::typeText;
using test::waitFor;
using test::writeBitmap;

// Each test gets a real QtWindow on screen with a fake interpreter attached. Tests call the
// window's Platform methods directly, hook whenTicked and whenPainted to act from inside a tick or
// a repaint, and read the interpreter's ticks, paints and clicks to see what the window delivered.
// Ticks already flow once SetUp is done, so a hook set in a test is called as soon as the event
// loop runs.
class QtWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The interpreter is attached before the window is shown, so whatever the first showing
        // delivers already finds it there.
        window.attach(interpreter);
        window.show();
        // Waiting here settles the first showing before a test reads pixels or takes a paint count
        // as its baseline. A failed ASSERT in SetUp makes gtest skip the test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window.widget()));
    }

    QString path(const QString& name) const { return dir.filePath(name); }
    // Gives UTF-8 bytes. The file names passed in are plain ASCII, which reads the same in UTF-8
    // and Windows-1250; the test for accented names spells out its own bytes.
    Bytes scriptName(const QString& name) const { return path(name).toStdString(); }
    QColor windowColor() { return window.widget().windowColor(); }
    // The cast is to a reference, so a control of another widget class throws std::bad_cast and
    // fails the test instead of yielding a null pointer.
    template <class Widget> Widget& child(ControlId id) {
        return dynamic_cast<Widget&>(window.controlWidget(id));
    }

    // Members are destroyed in reverse order: the window first, then the interpreter, and last
    // this directory, which takes its files with it.
    QTemporaryDir dir;
    FakeInterpreter interpreter; // outlives the window that calls it
    QtWindow window;
};

TEST_F(QtWindowTest, StartsFramelessWithTheInstallersCaptionSizeFontAndColour) {
    FormWidget& widget = window.widget();
    EXPECT_TRUE(widget.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(widget.windowTitle(), "Tarvendi instalacni program v.1.02 beta");
    EXPECT_EQ(widget.size(), QSize(387, 315));
    EXPECT_EQ(widget.font().pixelSize(), 11);
    // The colour is compared with the palette Qt gives menus, then read back as a pixel near the
    // middle of the 387 by 315 window, so a colour that is set but not painted would be noticed.
    EXPECT_EQ(windowColor(), QApplication::palette("QMenu").color(QPalette::Window));
    EXPECT_EQ(shownAt(widget, 200, 150), windowColor());
    EXPECT_EQ(window.windowState(), WindowState::Normal);
}

// Whether the window manager's last word on the window's outer bounds is `expected`; says where
// the window stands when it is not.
::testing::AssertionResult endsAt(const QWidget& window, const QRect& expected) {
    // Kept outside the lambda so that the failure message can tell the bounds seen at the last
    // poll.
    QRect outer;
    if (waitFor(
            [&] {
                outer = outerBoundsOnScreen(window);
                return outer == expected;
            },
            kWindowManagerPatienceMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "outer bounds " << outer.x() << "," << outer.y() << " "
                                         << outer.width() << "x" << outer.height();
}

TEST_F(QtWindowTest, FramedWindowTakesOuterSizeAndPosition) {
    if (!test::framesFollowDecorationChanges())
        GTEST_SKIP() << "needs a window manager";
    // At 0,0 without a frame the outer bounds are the client area itself, 387 by 315. The
    // rectangle expected after the frame arrives is therefore the one from before it.
    window.setLeft(0);
    window.setTop(0);
    window.setBorderStyle(BorderStyle::Single);
    // A new frame keeps the window's outer bounds; the client area makes room for it.
    EXPECT_TRUE(endsAt(window.widget(), QRect(0, 0, 387, 315)));
    window.setWindowState(WindowState::Normal);
    window.setWidth(640);
    window.setHeight(480);
    window.setLeft(100);
    window.setTop(50);
    // Changing a window's flags makes Qt hide it, so the test waits for it to come back before
    // judging frame and bounds.
    ASSERT_TRUE(waitFor([&] { return window.widget().isVisible(); }));
    EXPECT_FALSE(window.widget().windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(endsAt(window.widget(), QRect(100, 50, 640, 480)));

    // Just the left edge changes, from 100 to -20. It must not be pulled back to 0, and the top
    // and size set earlier must survive.
    window.setLeft(-20); // partly off the screen is allowed
    EXPECT_TRUE(endsAt(window.widget(), QRect(-20, 50, 640, 480)));
}

TEST_F(QtWindowTest, MaximisesWithoutFrameAndComesBackFramed) {
    window.setBorderStyle(BorderStyle::None);
    window.setWindowState(WindowState::Maximized);
    ASSERT_TRUE(waitFor([&] { return window.windowState() == WindowState::Maximized; }));
    EXPECT_TRUE(window.widget().windowFlags().testFlag(Qt::FramelessWindowHint));
    // availableGeometry leaves out what panels and taskbars reserve, so a maximised window is
    // expected to fill that area and not the whole screen.
    EXPECT_TRUE(endsAt(window.widget(), QGuiApplication::primaryScreen()->availableGeometry()));

    window.setBorderStyle(BorderStyle::Single);
    window.setWindowState(WindowState::Normal);
    window.setWidth(640);
    window.setHeight(480);
    // The new frame hides the window; it is back once the event loop has run.
    ASSERT_TRUE(waitFor([&] {
        return window.windowState() == WindowState::Normal && window.widget().isVisible();
    }));
    EXPECT_FALSE(window.widget().windowFlags().testFlag(Qt::FramelessWindowHint));
    // Nothing set a position after the window left the maximised state, so the size alone is
    // compared and the place is left to the window manager.
    EXPECT_TRUE(
        waitFor([&] { return outerBoundsOnScreen(window.widget()).size() == QSize(640, 480); },
                kWindowManagerPatienceMs));
}

TEST_F(QtWindowTest, ReadsBackTheStateTheUserChose) {
    window.setBorderStyle(BorderStyle::Single);
    // The state is changed on the widget itself, past setWindowState, as a user's click on the
    // title bar would do. windowState must therefore ask the real window; a remembered last
    // request would still say Normal.
    window.widget().showMaximized();
    EXPECT_TRUE(waitFor([&] { return window.windowState() == WindowState::Maximized; }));
    window.widget().showMinimized();
    EXPECT_TRUE(waitFor([&] { return window.windowState() == WindowState::Minimized; }));
}

TEST_F(QtWindowTest, HugeSizesAreBoundedByTheDesktop) {
    window.setBorderStyle(BorderStyle::Single);
    // Two billion still fits a 32-bit int, but width times height does not, and it is far beyond
    // what a Qt widget accepts. The window has to bound each value before using it.
    window.setWidth(2000000000);
    window.setHeight(2000000000);
    const QSize desktop = QGuiApplication::primaryScreen()->virtualSize();
    EXPECT_LE(window.widget().width(), desktop.width());
    EXPECT_LE(window.widget().height(), desktop.height());
    // Reading a pixel shows that the window can still be painted after the bounding.
    EXPECT_EQ(shownAt(window.widget(), 10, 10), windowColor());
}

TEST_F(QtWindowTest, DrawsThePictureOpaqueAtClientCoordinatesOutsideARepaint) {
    ASSERT_TRUE(writeBitmap(path("red.bmp"), Qt::red));
    window.loadPicture(scriptName("red.bmp"));
    // Taken just before drawing: drawPicture must put the pixels on the window itself, without
    // going through the paint handler.
    const int paintsBefore = interpreter.paints;
    window.drawPicture(10, 20);

    FormWidget& widget = window.widget();
    // The picture is four by three pixels, so at 10,20 it covers columns 10 to 13 and rows 20 to
    // 22. Its first and last pixels must be red, while column 14, row 23 and the point 9,19 just
    // outside still show the window colour.
    EXPECT_EQ(shownAt(widget, 10, 20), QColor(Qt::red));
    EXPECT_EQ(shownAt(widget, 13, 22), QColor(Qt::red));
    EXPECT_EQ(shownAt(widget, 14, 20), windowColor());
    EXPECT_EQ(shownAt(widget, 10, 23), windowColor());
    EXPECT_EQ(shownAt(widget, 9, 19), windowColor());
    EXPECT_EQ(interpreter.paints, paintsBefore) << "drawing is no repaint";
}

TEST_F(QtWindowTest, ARealRepaintKeepsOnlyWhatThePaintHandlerDraws) {
    ASSERT_TRUE(writeBitmap(path("red.bmp"), Qt::red));
    ASSERT_TRUE(writeBitmap(path("blue.bmp"), Qt::blue));
    // The window holds one loaded picture, and loading another replaces it. By the time of the
    // repaint that is blue, so the handler can bring blue back but not red.
    interpreter.whenPainted = [&] {
        window.drawPicture(50, 50);
    }; // the last picture, as a repaint does

    // Each entry pairs a cause of repainting with the name that failure messages print for it.
    const std::vector<std::pair<const char*, std::function<void(QWidget&)>>> repaints = {
        {"hide and show", [](QWidget& w) { w.hide(), w.show(); }},
    };
    for (const auto& [cause, repaint] : repaints) {
        window.loadPicture(scriptName("red.bmp"));
        window.drawPicture(0, 0);
        window.loadPicture(scriptName("blue.bmp"));
        window.drawPicture(50, 50);
        FormWidget& widget = window.widget();
        // Both pictures must be visible first; otherwise the later check that red has gone would
        // pass without proving anything.
        ASSERT_EQ(shownAt(widget, 0, 0), QColor(Qt::red)) << cause;
        ASSERT_EQ(shownAt(widget, 50, 50), QColor(Qt::blue)) << cause;

        // Counting from here keeps an earlier paint from satisfying the wait below.
        const int paintsBefore = interpreter.paints;
        repaint(widget);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
        ASSERT_TRUE(waitFor([&] { return interpreter.paints > paintsBefore; })) << cause;
        EXPECT_EQ(shownAt(widget, 0, 0), windowColor()) << cause;
        EXPECT_EQ(shownAt(widget, 50, 50), QColor(Qt::blue)) << cause;
    }
}

// A window that grows keeps what it shows; the new part is erased, and what the paint handler
// draws lands there alone.
TEST_F(QtWindowTest, AResizeKeepsWhatIsShownAndRepaintsOnlyTheNewPart) {
    ASSERT_TRUE(writeBitmap(path("red.bmp"), Qt::red));
    ASSERT_TRUE(writeBitmap(path("green.bmp"), Qt::green));
    FormWidget& widget = window.widget();
    window.loadPicture(scriptName("red.bmp"));
    window.drawPicture(0, 0);
    window.loadPicture(scriptName("green.bmp"));
    // Across the right edge: two of its four columns show, two would in a wider window.
    const int right = widget.width();
    // With the starting width of 387 the picture covers columns 385 to 388. The resize to 397 adds
    // columns from 387 on, so 387 and 388 turn green, 389 is erased to the window colour, and 385
    // stays as it was because painting is clipped to the new strip.
    interpreter.whenPainted = [&] { window.drawPicture(right - 2, 60); };
    const int paintsBefore = interpreter.paints;

    // The height stays the same, so the new part is a single strip of ten columns at the right.
    widget.resize(right + 10, widget.height());
    ASSERT_TRUE(waitFor([&] { return interpreter.paints > paintsBefore; }));
    EXPECT_EQ(shownAt(widget, 0, 0), QColor(Qt::red)) << "what was shown is kept";
    EXPECT_EQ(shownAt(widget, right, 60), QColor(Qt::green)) << "the new part is painted";
    EXPECT_EQ(shownAt(widget, right + 1, 60), QColor(Qt::green));
    EXPECT_EQ(shownAt(widget, right + 2, 60), windowColor()) << "the new part is erased";
    EXPECT_EQ(shownAt(widget, right - 2, 60), windowColor()) << "painting stays in the new part";
    // The handler refers to a local variable of this test, while the fixture's window lives on
    // after the body ends, so it is taken away here.
    interpreter.whenPainted = nullptr;
}

TEST_F(QtWindowTest, PictureLoadFailuresAreErrorsAndLeaveNothingToDraw) {
    ASSERT_TRUE(writeBitmap(path("red.bmp"), Qt::red));
    // This file exists but holds plain text, so it fails on its content, whereas missing.bmp is
    // never written and fails on opening.
    QFile text(path("text.bmp"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a bitmap at all");
    text.close();

    const std::vector<std::pair<QString, std::string>> failures = {
        {"missing.bmp", "Cannot open file"},
        {"text.bmp", "Bitmap image is not valid"},
    };
    for (const auto& [name, message] : failures) {
        // A good picture is loaded before each failure. If the failed load left it in place, the
        // drawing below would show red at 0,0.
        window.loadPicture(scriptName("red.bmp"));
        try {
            window.loadPicture(scriptName(name));
            ADD_FAILURE() << "no error for " << name.toStdString();
        } catch (const PlatformError& error) {
            // The expected text is searched for within the message, so the message may say more,
            // such as the file's name.
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
        // Drawing with no picture loaded must do nothing: neither throw nor mark the window.
        window.drawPicture(0, 0);
        EXPECT_EQ(shownAt(window.widget(), 0, 0), windowColor()) << name.toStdString();
    }
}

TEST_F(QtWindowTest, PictureNamesWrittenForWindowsFindTheirFiles) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("obr\xc3\xa1zky")); // "obrázky"
    ASSERT_TRUE(writeBitmap(path("obr\xc3\xa1zky/logo.bmp"), Qt::green));
    // On disk the folder's accented letter is the UTF-8 pair C3 A1; here it is the single
    // Windows-1250 byte E1, followed by a backslash. Finding the file takes both the change of
    // encoding and the change of separator.
    window.loadPicture(dir.path().toStdString() + "/obr\xe1zky\\logo.bmp");
    window.drawPicture(0, 0);
    EXPECT_EQ(shownAt(window.widget(), 0, 0), QColor(Qt::green));
}

// Message box shows Czech text without icon or owner while ticks go on.
TEST_F(QtWindowTest, MessageBoxLetsTicksGoOn) {
    MessageBoxAnswerer answerer(nullptr, 50);
    int ticksWhenShown = 0;
    // The count is noted while the box is up and compared after messageBox has returned. Any
    // increase in between must have come from ticks delivered by the box's own event loop.
    answerer.whileShown = [&](QMessageBox&) { ticksWhenShown = interpreter.ticks; };

    // The literal is split before "dku" because a hex escape takes in every hex digit that
    // follows, and the d would become part of \xe1.
    const MessageButton pressed =
        window.messageBox("Chyba v na\xe8\xedt\xe1n\xed souboru install.ini na \xf8\xe1"
                          "dku 12",
                          "ERROR", MessageIcon::None);

    EXPECT_EQ(pressed, MessageButton::Ok);
    ASSERT_EQ(answerer.shown().size(), 1u);
    const test::ShownBox& box = answerer.shown()[0];
    EXPECT_EQ(box.text, QString::fromUtf8("Chyba v načítání souboru install.ini na řádku 12"));
    EXPECT_EQ(box.caption, "ERROR");
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    EXPECT_EQ(box.buttons, QMessageBox::Ok);
    EXPECT_FALSE(box.hasParent);
    EXPECT_GT(interpreter.ticks, ticksWhenShown) << "the timer stopped while the box was up";
}

TEST_F(QtWindowTest, ErrorReportHasTheApplicationsTitleAndDisablesTheWindow) {
    MessageBoxAnswerer answerer(&window.widget());
    window.showErrorReport("A component named ok already exists");
    ASSERT_EQ(answerer.shown().size(), 1u);
    const test::ShownBox& box = answerer.shown()[0];
    EXPECT_EQ(box.caption, QGuiApplication::applicationDisplayName());
    EXPECT_EQ(box.text, "A component named ok already exists");
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttons, QMessageBox::Ok);
    // The window is disabled while the report is up and enabled again by the time showErrorReport
    // returns; left disabled, it would take no more clicks.
    EXPECT_FALSE(box.mainWindowEnabled);
    EXPECT_TRUE(window.widget().isEnabled());
}

// Errors escaping a tick or a repaint get the error report.
TEST_F(QtWindowTest, EscapedErrorsGetTheErrorReport) {
    MessageBoxAnswerer answerer;
    bool boxOpenedInsidePaint = false;
    // Rewritten for each box, so the value checked at the end belongs to the report of the failed
    // repaint. That report has to wait until painting is over, since a box runs an event loop of
    // its own.
    answerer.whileShown = [&](QMessageBox&) {
        boxOpenedInsidePaint = window.widget().isPainting();
    };

    bool thrown = false;
    // std::exchange returns the old value: false on the first tick, which throws, and true from
    // then on, so later ticks pass quietly and one report is expected.
    interpreter.whenTicked = [&] {
        if (!std::exchange(thrown, true))
            throw PlatformError("\"1ok\" is not a valid component name");
    };
    ASSERT_TRUE(waitFor([&] { return answerer.shown().size() == 1; }));
    EXPECT_EQ(answerer.shown()[0].text, "\"1ok\" is not a valid component name");

    // Once: a repaint that kept failing would bring a new report after each answer, as it should.
    bool paintFailed = false;
    interpreter.whenPainted = [&] {
        if (!std::exchange(paintFailed, true))
            throw PlatformError("Cannot open file \"logo.bmp\"");
    };
    window.widget().resize(400, 320); // a real repaint
    ASSERT_TRUE(waitFor([&] { return answerer.shown().size() >= 2; }));
    EXPECT_EQ(answerer.shown()[1].text, "Cannot open file \"logo.bmp\"");
    EXPECT_EQ(answerer.shown()[1].icon, QMessageBox::Critical);
    EXPECT_FALSE(boxOpenedInsidePaint);
    interpreter.whenPainted = nullptr;
}

// A window that is idle (the script waits or has ended, no ticks) still shows a failed repaint's
// report, without waiting for a click to start the ticks again.
TEST_F(QtWindowTest, FailedRepaintIsReportedWhileNoTicksCome) {
    MessageBoxAnswerer answerer;
    // Stops the ticks, so the report cannot be shown from a tick and needs its own way into the
    // event loop.
    window.setTicksNeeded(false);
    const int ticksBefore = interpreter.ticks;
    bool paintFailed = false;
    interpreter.whenPainted = [&] {
        if (!std::exchange(paintFailed, true))
            throw PlatformError("Cannot open file \"logo.bmp\"");
    };
    window.widget().resize(400, 320); // a real repaint
    ASSERT_TRUE(waitFor([&] { return answerer.shown().size() == 1; }));
    EXPECT_EQ(answerer.shown()[0].text, "Cannot open file \"logo.bmp\"");
    // An unchanged count proves that the window did not restart the ticks just to show the report.
    EXPECT_EQ(interpreter.ticks, ticksBefore);
    interpreter.whenPainted = nullptr;
}

// A repaint that fails again and again behind an open report waits for it to be answered: reports
// opened inside each other's loops would pile up until the stack runs out.
TEST_F(QtWindowTest, RepaintsFailingBehindAReportWaitUntilItIsAnswered) {
    constexpr std::size_t kReports = 3;
    MessageBoxAnswerer answerer(nullptr, 50);
    int mostOpenAtOnce = 0;
    // Runs while a box is up and counts the visible message boxes, each adding 1 to the sum. A
    // report opened inside another's loop would make that 2.
    answerer.whileShown = [&](QMessageBox&) {
        int open = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            open += qobject_cast<QMessageBox*>(widget) && widget->isVisible();
        mostOpenAtOnce = std::max(mostOpenAtOnce, open);
        if (answerer.shown().size() >= kReports) { // the fault is mended; the last box is answered
            interpreter.whenPainted = nullptr;
            interpreter.whenTicked = nullptr;
        }
    };
    interpreter.whenPainted = [] { throw PlatformError("Cannot open file \"logo.bmp\""); };
    // Each tick asks for another repaint and each repaint throws, so new failures keep arriving
    // while a report is open.
    interpreter.whenTicked = [&] { window.widget().invalidate(); };
    window.widget().invalidate();
    // The window is disabled while a report is open, so waiting for it to be enabled as well makes
    // sure that the last report has been answered and its call has unwound.
    ASSERT_TRUE(waitFor([&] {
        return answerer.shown().size() >= kReports && window.widget().isEnabled();
    })) << answerer.shown().size()
        << " reports, " << mostOpenAtOnce << " open at once";
    EXPECT_EQ(mostOpenAtOnce, 1);
}

// A user who closes the window rather than answer a report ends the program, box and all.
TEST_F(QtWindowTest, TheCloseBoxWorksWhileAnErrorReportIsOpen) {
    QSignalSpy closed(&window.widget(), &FormWidget::closed);
    // showErrorReport does not return while the box is open, so the user's action has to come from
    // a timer that the box's loop serves.
    QTimer user;
    user.setInterval(5);
    QObject::connect(&user, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<QMessageBox*>(widget) && widget->isVisible()) {
                // Posted rather than sent, so the close is handled from the event loop and not
                // inside this timer's callback.
                QCoreApplication::postEvent(window.widget().windowHandle(), new QCloseEvent);
                user.stop();
            }
    });
    user.start();
    window.showErrorReport("Cannot open file \"logo.bmp\""); // returns once the box is gone
    // The closed state must already hold when the call returns; the signal is given some turns of
    // the event loop to arrive.
    EXPECT_TRUE(window.isClosed());
    ASSERT_TRUE(waitFor([&] { return closed.count() == 1; }));
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QMessageBox*>(widget) && widget->isVisible());
}

// Whether a name is allowed is the interpreter's rule; the window only carries the name.
TEST_F(QtWindowTest, NewControlIsAVisibleChildCarryingItsName) {
    const ControlId ok = window.createControl(ControlKind::PushButton, "ok");
    auto& button = child<QPushButton>(ok);
    EXPECT_EQ(button.parentWidget(), &window.widget());
    EXPECT_EQ(button.objectName(), "ok");
    // Qt keeps a child hidden when it is added to a parent already on screen, so createControl has
    // to show it itself.
    EXPECT_TRUE(button.isVisible());
    EXPECT_EQ(button.font().pixelSize(), 11);
}

TEST_F(QtWindowTest, ControlGeometryVisibilityAndDestruction) {
    const ControlId edit = window.createControl(ControlKind::EditBox, "target");
    window.setBounds(edit, 10, 200, 44, 25);
    EXPECT_EQ(child<QLineEdit>(edit).geometry(), QRect(10, 200, 44, 25));
    window.setBounds(edit, 255, 0, 75, 21);
    EXPECT_EQ(child<QLineEdit>(edit).geometry(), QRect(255, 0, 75, 21));
    window.setVisible(edit, false);
    EXPECT_FALSE(child<QLineEdit>(edit).isVisible());

    window.destroyControl(edit);
    // No event loop runs between the two lines, so the control must stop being a child at once; a
    // deletion merely put off would still be found here.
    EXPECT_EQ(window.widget().findChild<QLineEdit*>("target"), nullptr);
    // The id of a destroyed control is refused with an error the interpreter can report, not used
    // to reach the old widget.
    EXPECT_THROW(window.setText(edit, "x"), PlatformError);
}

TEST_F(QtWindowTest, TextsCrossTheBoundaryInWindows1250) {
    const ControlId button = window.createControl(ControlKind::PushButton, "ok");
    // The same bytes must come back from text() as went in, while the button itself holds Unicode:
    // F8 shows as ř and 9A as š, for example.
    window.setText(button, "P\xf8\xedli\x9a \x9elu\x9dou\xe8k\xfd, k\xf9\xf2");
    EXPECT_EQ(child<QPushButton>(button).text(), QString::fromUtf8("Příliš žluťoučký, kůň"));
    EXPECT_EQ(window.text(button), "P\xf8\xedli\x9a \x9elu\x9dou\xe8k\xfd, k\xf9\xf2");

    // What a user types comes back in the code page; what it lacks becomes '?'.
    const ControlId edit = window.createControl(ControlKind::EditBox, "target");
    window.setText(edit, "");
    auto& box = child<QLineEdit>(edit);
    box.setFocus();
    typeText(box, QString::fromUtf8("žluť€日ä"));
    // Seven characters give seven bytes: ž is 9E, ť is 9D, the euro sign is 80 and ä is E4, while
    // the Chinese character has no place in the code page and turns into the question mark.
    EXPECT_EQ(window.text(edit), "\x9elu\x9d\x80?\xe4");
}

// Every control reports its clicks; which of them continue the script is the interpreter's rule.
TEST_F(QtWindowTest, ButtonPressesAndMouseClicksIntoEditBoxesAreClicks) {
    const ControlId next = window.createControl(ControlKind::PushButton, "next");
    const ControlId edit = window.createControl(ControlKind::EditBox, "target");
    const ControlId plain = window.createControl(ControlKind::PushButton, "plain");
    window.setBounds(next, 10, 10, 75, 25);
    window.setBounds(edit, 10, 50, 100, 25);
    window.setBounds(plain, 10, 90, 75, 25);

    auto& button = child<QPushButton>(next);
    QTest::mouseClick(&button, Qt::LeftButton);
    button.setFocus();
    QTest::keyClick(&button, Qt::Key_Space);
    QTest::keyClick(&button, Qt::Key_Return);
    // QLineEdit has no clicked signal, so the window must recognise a mouse click in an edit box
    // by itself.
    QTest::mouseClick(&child<QLineEdit>(edit), Qt::LeftButton);
    QTest::keyClicks(&child<QLineEdit>(edit), "abc"); // typing is no click
    QTest::mouseClick(&child<QPushButton>(plain), Qt::LeftButton);

    // Comparing the whole list checks order and absence together: mouse, Space and Return give
    // three entries for next, the edit box gives one, and the three typed letters give none.
    EXPECT_EQ(interpreter.clicks, (std::vector<ControlId>{next, next, next, edit, plain}));
}

// Builds a left-button event at the middle of the target. It is allocated with new because
// postEvent takes ownership. The held buttons describe the state after the event, so a press has
// the left one down and a release has none.
QMouseEvent* mouseEvent(QEvent::Type type, QWidget& target) {
    const QPointF centre = QRectF(target.rect()).center();
    return new QMouseEvent(type, centre, target.mapToGlobal(centre), Qt::LeftButton,
                           type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                           Qt::NoModifier);
}

// A run lets paints through but holds clicks until its tick returns.
TEST_F(QtWindowTest, RunLetsPaintsThroughButHoldsClicks) {
    const ControlId next = window.createControl(ControlKind::PushButton, "next");
    window.setBounds(next, 10, 10, 75, 25);
    auto& button = child<QPushButton>(next);

    bool ran = false;
    int paintsInsideRun = 0;
    interpreter.whenTicked = [&] {
        if (std::exchange(ran, true))
            return;
        // Marks the time spent inside the tick, so that the interpreter can record for each click
        // whether it came during it.
        interpreter.insideTick = true;
        const int paintsBefore = interpreter.paints;
        // Press and release are queued before the loop below, so processSystemEvents meets them
        // while the tick is still running and has to hold them back.
        QCoreApplication::postEvent(&button, mouseEvent(QEvent::MouseButtonPress, button));
        QCoreApplication::postEvent(&button, mouseEvent(QEvent::MouseButtonRelease, button));
        window.widget().resize(390, 315); // needs a real repaint
        // Several rounds give the repaint caused by the resize time to arrive. Each must return
        // true, as nobody has asked to close.
        for (int i = 0; i < 20; ++i)
            EXPECT_TRUE(window.processSystemEvents());
        paintsInsideRun = interpreter.paints - paintsBefore;
        interpreter.insideTick = false;
    };

    ASSERT_TRUE(waitFor([&] { return !interpreter.clicks.empty(); }));
    EXPECT_EQ(interpreter.clicks, std::vector<ControlId>{next});
    // One click, recorded as false: it was kept, not lost, and delivered once the tick had
    // returned.
    EXPECT_EQ(interpreter.clicksInsideTick, std::vector<bool>{false});
    EXPECT_GE(paintsInsideRun, 1);
}

TEST_F(QtWindowTest, TheCloseBoxEndsARunThatLoopsForever) {
    QSignalSpy closed(&window.widget(), &FormWidget::closed);
    long breathers = 0;
    bool ran = false;
    interpreter.whenTicked = [&] {
        if (std::exchange(ran, true))
            return;
        // The user's click on the close box, as the window system hands it to the window.
        QCoreApplication::postEvent(window.widget().windowHandle(), new QCloseEvent);
        // The loop stands for a script that never ends by itself. It leaves when
        // processSystemEvents returns false; the limit of a million lets the test fail instead of
        // hanging.
        while (window.processSystemEvents() && breathers < 1000000)
            ++breathers;
    };
    // The flag is set at the start of the tick, but the tick runs within this wait on the same
    // thread, so the condition is next looked at when the loop has already ended.
    ASSERT_TRUE(waitFor([&] { return ran; }));
    EXPECT_LT(breathers, 1000000);
    EXPECT_TRUE(window.isClosed());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(window.processSystemEvents());
}

TEST_F(QtWindowTest, CloseEndsTheWindowOnlyAfterTheCurrentTick) {
    QSignalSpy closed(&window.widget(), &FormWidget::closed);
    bool ran = false;
    // Starts as true, so the check below passes only if the tick really ran and found the window
    // still open.
    bool closedInsideTick = true;
    interpreter.whenTicked = [&] {
        if (std::exchange(ran, true))
            return;
        // The rounds after this call give a close that came too early every chance to happen while
        // the tick is still running.
        window.close();
        for (int i = 0; i < 20; ++i)
            window.processSystemEvents();
        closedInsideTick = window.isClosed();
    };
    ASSERT_TRUE(waitFor([&] { return window.isClosed(); }));
    EXPECT_FALSE(closedInsideTick);
    EXPECT_EQ(closed.count(), 1);

    // Noted once the window is closed, so any tick delivered later would raise the count.
    const int ticksAfterClose = interpreter.ticks;
    test::settle();
    EXPECT_FALSE(window.ticking()) << "a closed window has no timer left to deliver ticks";
    EXPECT_EQ(interpreter.ticks, ticksAfterClose) << "a closed window delivers no more ticks";
}

} // namespace
} // namespace installer
