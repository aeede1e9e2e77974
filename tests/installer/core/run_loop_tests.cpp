// The run loop between ticks: re-entrancy, the one fault report, long runs, escaped errors, clicks.

#include "TestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace installer::test {
namespace {

const char* const kEndlessLoop = "p 4 \"int,n,0\"\r\n^again\r\na 3 \"n,^n,1\"\r\nj \"again\"\r\n";

// Ticks during the fault report run nothing and there is one report.
TEST(RunLoop, TicksDuringTheFaultReportRunNothing) {
    Installer installer;
    installer.platform.whileMessageBoxOpen = [&] {
        installer.platform.deliverTick();
        installer.platform.deliverTick();
    };
    installer.run("p 5 \"int,x\"\r\np 4 \"int,a,1\"\r\np 5 \"int,y\"\r\n", 3);
    EXPECT_EQ(installer.platform.messages().size(), 1u);
    EXPECT_EQ(installer.intVar("a"), std::nullopt);
    EXPECT_TRUE(installer.platform.closed());
}

// A long run lets the window repaint and notice its close box, but ticks delivered meanwhile must
// not start a second run from the middle of the first.
TEST(RunLoop, ALongRunLetsEventsThroughWithoutNestingRuns) {
    Installer installer(64);
    int nestedRunsSeen = 0;
    installer.platform.whileProcessingEvents = [&] {
        const int32_t before = installer.interpreter.cursor().readPos();
        installer.platform.deliverTick();
        installer.platform.repaint();
        nestedRunsSeen += installer.interpreter.cursor().readPos() != before;
    };
    installer.platform.closeAtEventsCall = 50;
    installer.run(kEndlessLoop);
    EXPECT_EQ(nestedRunsSeen, 0);
    EXPECT_EQ(installer.platform.eventsCalls(), 50);
    EXPECT_GT(*installer.intVar("n"), 50);

    // The user closed the window: nothing runs any more.
    const int32_t n = *installer.intVar("n");
    installer.platform.tick(3);
    EXPECT_EQ(installer.intVar("n"), n);
    EXPECT_EQ(installer.platform.eventsCalls(), 50);
}

// Big pictures count as work like script bytes: a loop that loads one again and again lets the
// window breathe after every load, and so notices the close box.
TEST(RunLoop, PictureLoadsCountAsWork) {
    Installer installer;
    installer.platform.addPicture("big.bmp", Interpreter::kDefaultWorkBetweenEvents);
    installer.platform.closeAtEventsCall = 3;
    installer.run("~ a label is found after a line feed only\r\n"
                  "^again\r\np 3 \"big.bmp,0,0\"\r\nj \"again\"\r\n");
    const auto& calls = installer.platform.calls();
    const auto loads = std::count(calls.begin(), calls.end(), "loadPicture big.bmp");
    EXPECT_EQ(installer.platform.eventsCalls(), 3);
    EXPECT_LE(loads, 4);
    EXPECT_TRUE(installer.platform.closed());
}

// An error that escapes a command is shown and the script goes on at the next tick.
TEST(RunLoop, EscapedErrorIsShownAndTheScriptGoesOn) {
    Installer installer;
    installer.run("p 3 \"gone.bmp,0,0\"\r\np 4 \"int,a,1\"\r\n");
    ASSERT_EQ(installer.platform.errorReports().size(), 1u);
    EXPECT_NE(installer.platform.errorReports()[0].find("gone.bmp"), Bytes::npos);
    EXPECT_EQ(installer.intVar("a"), std::nullopt);
    installer.platform.tick();
    EXPECT_EQ(installer.intVar("a"), 1);
    EXPECT_TRUE(installer.platform.messages().empty());
}

// The script goes on during the report, but a second escaped error does not open a box over it.
TEST(RunLoop, ErrorReportsDoNotPileUpWhileOneIsOpen) {
    Installer installer;
    installer.platform.whileMessageBoxOpen = [&] {
        installer.platform.deliverTick();
        installer.platform.deliverTick();
    };
    installer.run("p 4 \"int,n,0\"\r\n^again\r\na 3 \"n,^n,1\"\r\np 3 \"gone.bmp,0,0\"\r\n"
                  "j \"again\"\r\n");
    EXPECT_EQ(installer.platform.errorReports().size(), 1u);
    EXPECT_EQ(installer.intVar("n"), 3);
    installer.platform.tick();
    EXPECT_EQ(installer.platform.errorReports().size(), 2u);
    EXPECT_EQ(installer.intVar("n"), 6);
}

// The wait ends only with a click and the script goes on after the label.
TEST(RunLoop, OnlyAClickEndsTheWait) {
    Installer installer;
    installer.run("o 1 \"ok,1,0,0,75,25,1,Next\"\r\na 1 \"ok,next\"\r\ns\r\n"
                  "p 4 \"int,skipped,1\"\r\n^next\r\np 4 \"int,after,1\"\r\n",
                  5);
    EXPECT_TRUE(installer.interpreter.waiting());
    // The interpreter's own part (the window's delivery then runs the next tick at once).
    installer.interpreter.onClick(installer.control("ok"));
    EXPECT_FALSE(installer.interpreter.waiting());
    EXPECT_EQ(installer.intVar("after"), std::nullopt); // a click never runs the script itself
    installer.platform.tick();
    EXPECT_EQ(installer.intVar("after"), 1);
    EXPECT_EQ(installer.intVar("skipped"), std::nullopt);
}

// A click to a missing label is reported at the next tick with the current line.
TEST(RunLoop, ClickToMissingLabelIsReportedAtNextTick) {
    Installer installer;
    installer.run("o 1 \"ok,1,0,0,75,25,1,Next\"\r\na 1 \"ok,nowhere\"\r\ns\r\n");
    installer.interpreter.onClick(installer.control("ok")); // the interpreter's own part
    EXPECT_TRUE(installer.platform.messages().empty());
    installer.platform.tick();
    ASSERT_EQ(installer.platform.messages().size(), 1u);
    EXPECT_EQ(installer.platform.messages()[0].text, lineErrorText(3));
    EXPECT_TRUE(installer.platform.closed());
}

TEST(RunLoop, AfterTheEndAClickRunsNothing) {
    Installer installer;
    installer.run("o 1 \"ok,1,0,0,75,25,1,Next\"\r\na 1 \"ok,next\"\r\np 4 \"int,count,0\"\r\n"
                  "^next\r\na 3 \"count,^count,1\"\r\n");
    ASSERT_TRUE(installer.interpreter.atEnd());
    ASSERT_EQ(installer.intVar("count"), 1);
    installer.platform.click(installer.control("ok"));
    installer.platform.tick(3);
    EXPECT_EQ(installer.intVar("count"), 1);
    EXPECT_TRUE(installer.platform.messages().empty());
}

// A text that doubles in a loop stops at the size cap with a fault, not at the end of memory.
TEST(RunLoop, DoublingTextEndsInAFaultAtTheCap) {
    Installer installer;
    installer.run("p 4 \"str,s,0123456789abcdef\"\r\n^l\r\na 2 \"s,^s,^s\"\r\nj \"l\"\r\n");
    ASSERT_EQ(installer.platform.messages().size(), 1u);
    // 20 doublings reach 16 MiB; the report names the a2's own line, however many rounds ran.
    EXPECT_EQ(installer.platform.messages()[0].text, lineErrorText(3));
    EXPECT_EQ(installer.strVar("s")->size(), size_t{16} << 20);
    EXPECT_EQ(installer.log.str(),
              "install.ini:3:1: error: a 2: the joined text would be longer than 16 MiB\n");
}

// Jumps cost work too, so a loop of nothing but jumps still lets the window breathe.
TEST(RunLoop, ALoopOfJumpsLetsEventsThrough) {
    Installer installer(64);
    installer.platform.closeAtEventsCall = 5;
    installer.run("~\r\n^a\r\nj \"b\"\r\n^b\r\nj \"a\"\r\n");
    EXPECT_EQ(installer.platform.eventsCalls(), 5);
    EXPECT_TRUE(installer.platform.messages().empty());
}

// Ticks are asked for only while they can do work: not during a wait, after the end or the report;
// a click that resumes the wait, or flags a fault for the next tick, asks for them again.
TEST(RunLoop, TicksAreNeededOnlyWhileTheScriptCanRun) {
    Installer installer;
    installer.run("o 1 \"b,1,0,0,9,9,1,B\"\r\na 1 \"b,go\"\r\ns\r\n"
                  "^go\r\np 4 \"int,after,1\"\r\ns\r\n");
    EXPECT_TRUE(installer.interpreter.waiting());
    EXPECT_FALSE(installer.platform.ticksNeeded());
    const int ticks = installer.platform.ticksDelivered();
    installer.platform.tick(5);
    EXPECT_EQ(installer.platform.ticksDelivered(), ticks);

    installer.interpreter.onClick(installer.control("b")); // the interpreter's own part
    EXPECT_TRUE(installer.platform.ticksNeeded());
    installer.platform.tick(1);
    EXPECT_EQ(installer.intVar("after"), 1);
    EXPECT_FALSE(installer.platform.ticksNeeded());

    Installer ended;
    ended.run("p 4 \"int,x,1\"\r\n");
    EXPECT_TRUE(ended.interpreter.atEnd());
    EXPECT_FALSE(ended.platform.ticksNeeded());

    Installer faulty;
    faulty.run("o 1 \"b,1,0,0,9,9,1,B\"\r\na 1 \"b,missing\"\r\ns\r\n");
    faulty.interpreter.onClick(faulty.control("b"));
    EXPECT_TRUE(faulty.platform.ticksNeeded()) << "the next tick must report the missing label";
    faulty.platform.tick(1);
    EXPECT_EQ(faulty.platform.messages().size(), 1u);
    EXPECT_FALSE(faulty.platform.ticksNeeded());
}

} // namespace
} // namespace installer::test
