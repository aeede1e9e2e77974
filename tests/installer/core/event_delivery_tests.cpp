// When the window's events reach the interpreter: clicks held during a run, reports kept out of
// paints and out of each other, the close box during a box, and the script's close after its tick.
// The recording window delivers through the same EventDelivery as the real windows.

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace installer::test {
namespace {

// A button bound to "clicked", then a run long enough to let the window breathe many times.
// (The label comes first: labels are searched near the start only.)
std::string longRunWithButton() {
    std::string script = "o 1 \"b,1,0,0,75,25,1,B\"\r\na 1 \"b,clicked\"\r\nj \"start\"\r\n"
                         "^clicked\r\np 4 \"int,clicked,1\"\r\ns\r\n"
                         "^start\r\np 4 \"int,n,0\"\r\n";
    for (int i = 0; i < 200; ++i)
        script += "a 3 \"n,^n,1\"\r\n";
    return script + "p 4 \"int,after,1\"\r\ns\r\n";
}

TEST(EventDelivery, AClickDuringARunWaitsUntilTheTickIsOver) {
    Installer installer(64);
    bool clicked = false;
    int32_t nWhenClicked = -1;
    installer.platform.whileProcessingEvents = [&] {
        if (std::exchange(clicked, true))
            return;
        nWhenClicked = installer.intVar("n").value_or(-1);
        installer.platform.click(installer.control("b"));
    };
    installer.run(longRunWithButton());
    ASSERT_TRUE(clicked);
    ASSERT_LT(nWhenClicked, 200) << "the click came after the loop: it proves nothing";
    // The run went on to its wait undisturbed; the click then ended that wait.
    EXPECT_EQ(installer.intVar("after"), 1);
    installer.platform.tick();
    EXPECT_EQ(installer.intVar("clicked"), 1);
}

// A click that ends the wait runs the script from its label at once, before the timer's next
// tick: a system timer may take tens of milliseconds however short it was asked to be.
TEST(EventDelivery, AClickResumesTheScriptWithoutWaitingForATick) {
    Installer installer;
    installer.run("o 1 \"b,1,0,0,75,25,1,B\"\r\na 1 \"b,clicked\"\r\ns\r\n"
                  "^clicked\r\np 4 \"int,clicked,1\"\r\ns\r\n");
    ASSERT_TRUE(installer.interpreter.waiting());
    installer.platform.click(installer.control("b"));
    EXPECT_EQ(installer.intVar("clicked"), 1);
}

// While a box is up the window's controls take no input.
TEST(EventDelivery, ControlsTakeNoInputWhileABoxIsUp) {
    Installer installer;
    bool enabledDuringBox = true;
    installer.platform.whileMessageBoxOpen = [&] {
        enabledDuringBox = installer.platform.inputEnabled();
    };
    installer.run("o 1 \"b,1,0,0,75,25,1,B\"\r\np 3 \"gone.bmp,0,0\"\r\n");
    ASSERT_EQ(installer.platform.errorReports().size(), 1u);
    EXPECT_FALSE(enabledDuringBox);
    EXPECT_TRUE(installer.platform.inputEnabled());
}

// Input that a toolkit held back while a run let the window breathe goes on to the window once the
// outermost tick is over: not after a breather inside the run, nor after a tick that a box inside
// the run let in. A breather outside any tick is a run of its own.
TEST(EventDelivery, HeldInputIsReleasedWhenTheRunIsOver) {
    RecordingPlatform window;
    struct BreathingRun : WindowEvents {
        explicit BreathingRun(RecordingPlatform& target) : window(target) {}
        void onTick() override {
            window.processSystemEvents();
            if (++ticks == 1)
                window.messageBox("text", "caption", MessageIcon::None);
        }
        void onPaint() override {}
        void onClick(ControlId) override {}
        RecordingPlatform& window;
        int ticks = 0;
    } run{window};
    window.attach(run);
    std::vector<int> releasesInsideRun;
    const auto note = [&] { releasesInsideRun.push_back(window.inputReleases()); };
    window.whileProcessingEvents = note;
    window.whileMessageBoxOpen = [&] {
        window.deliverTick();
        note();
    };

    window.deliverTick();
    ASSERT_EQ(run.ticks, 2) << "the box let no tick in: the case proves nothing";
    // The outer tick's breather, the inner tick's breather, the box after the inner tick.
    EXPECT_EQ(releasesInsideRun, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(window.inputReleases(), 1);

    window.processSystemEvents();
    EXPECT_EQ(window.inputReleases(), 2);
}

// A repaint that fails behind an open report is reported once that is answered, never in a box
// over the box. The interpreter stops redrawing a picture that failed, so a stand-in fails every
// repaint, as a window's own drawing could.
TEST(EventDelivery, RepaintsFailingBehindAReportWaitForItsAnswer) {
    struct FailingPaints : WindowEvents {
        void onTick() override {}
        void onClick(ControlId) override {}
        // A new text each time: the same one as a report already open would add nothing.
        void onPaint() override {
            throw PlatformError("Cannot open file \"logo" + std::to_string(++paints) + ".bmp\"");
        }
        int paints = 0;
    } events;
    RecordingPlatform window;
    window.attach(events);
    int depth = 0, deepest = 0;
    window.whileMessageBoxOpen = [&] {
        deepest = std::max(deepest, ++depth);
        if (window.errorReports().size() < 3)
            window.repaint();
        --depth;
    };
    window.repaint();
    EXPECT_EQ(window.errorReports().size(), 3u);
    EXPECT_EQ(deepest, 1);
}

// The user's close box during a box ends the program once the box and the tick are over; nothing
// runs after it.
TEST(EventDelivery, TheCloseBoxDuringAReportEndsTheProgram) {
    Installer installer;
    installer.platform.whileMessageBoxOpen = [&] { installer.platform.userCloses(); };
    installer.run("p 3 \"gone.bmp,0,0\"\r\np 4 \"int,a,1\"\r\n");
    EXPECT_TRUE(installer.platform.closed());
    installer.platform.tick(3);
    EXPECT_EQ(installer.intVar("a"), std::nullopt);
}

// t ends the program once the run is over: the commands after it in the same run still ran.
TEST(EventDelivery, TheScriptsCloseTakesEffectAfterTheTick) {
    Installer installer;
    bool closedDuringRun = true;
    installer.platform.whileProcessingEvents = [&] {
        closedDuringRun = installer.platform.closed();
    };
    installer.run("t\r\np 4 \"int,a,1\"\r\np 4 \"int,b,2\"\r\n");
    EXPECT_TRUE(installer.platform.closed());
    EXPECT_EQ(installer.intVar("b"), 2);
}

} // namespace
} // namespace installer::test
