// o1, o2, a1, a6 on the recording window.

#include "TestSupport.h"

#include <array>
#include <gtest/gtest.h>

namespace installer::test {
namespace {

bool reportedLine(const Installer& installer, int32_t line) {
    return installer.platform.messages().size() == 1 &&
           installer.platform.messages()[0].text == lineErrorText(line);
}

TEST(CreateOrUpdateControl, ChangesAnExistingControlInsteadOfMakingASecond) {
    Installer installer;
    installer.run("o 1 \"ok,1,10,200,75,25,1,Next\"\r\no 1 \"ok,2,20,100,80,30,0,Yes, go on\"\r\n");
    ASSERT_EQ(installer.platform.controls().size(), 1u);
    const auto& ok = installer.platform.control(installer.control("ok"));
    EXPECT_EQ(ok.kind, ControlKind::PushButton); // the type code of a change is not used
    EXPECT_EQ((std::array{ok.left, ok.top, ok.width, ok.height}), (std::array{20, 100, 80, 30}));
    EXPECT_FALSE(ok.visible);
    EXPECT_EQ(ok.text, "Yes, go on");
}

TEST(CreateOrUpdateControl, TypeCodeAndGeometryCountModulo256) {
    Installer installer;
    installer.run("o 1 \"e,2,256,10,300,25,1,\"\r\no 1 \"b,257,0,0,75,25,1,B\"\r\n");
    const auto& edit = installer.platform.control(installer.control("e"));
    EXPECT_EQ(edit.kind, ControlKind::EditBox);
    EXPECT_EQ(edit.left, 0);
    EXPECT_EQ(edit.width, 44);
    EXPECT_EQ(edit.text, "");
    EXPECT_EQ(installer.platform.control(installer.control("b")).kind, ControlKind::PushButton);
}

// An unknown type code for a new name is a fault and keeps nothing.
TEST(CreateOrUpdateControl, UnknownTypeCodeIsAFault) {
    Installer installer;
    installer.run("~\r\no 1 \"x,3,0,0,75,25,1,X\"\r\n");
    EXPECT_TRUE(reportedLine(installer, 2));
    EXPECT_TRUE(installer.platform.controls().empty());
    EXPECT_EQ(installer.control("x"), kNoControl);
}

// A stray byte after the visible flag is a fault after the control is made.
// The flag byte "1" is followed by "0", not a comma: the control is still made, with the comma
// that came after the stray byte at the start of its text, and the line is reported.
TEST(CreateOrUpdateControl, StrayByteAfterVisibleFlagIsAFault) {
    Installer installer;
    installer.run("o 1 \"ok,1,10,10,75,25,10,Next\"\r\n");
    EXPECT_TRUE(reportedLine(installer, 1));
    const auto& ok = installer.platform.control(installer.control("ok"));
    EXPECT_EQ(ok.text, ",Next");
    EXPECT_TRUE(ok.visible);
}

// A refused name keeps nothing and the script goes on at the next tick.
// A refused name leaves no record and no control; the platform reports it and the script goes on.
TEST(CreateOrUpdateControl, RefusedNameKeepsNothingAndScriptGoesOn) {
    for (const char* name : {"1ok", "BUTTONCLICK", "Hodiny"}) {
        SCOPED_TRACE(name);
        Installer installer;
        installer.run(std::string("o 1 \"") + name +
                      ",1,0,0,75,25,1,X\"\r\np 4 \"int,after,1\"\r\n");
        EXPECT_EQ(installer.platform.errorReports().size(), 1u);
        EXPECT_TRUE(installer.platform.controls().empty());
        EXPECT_EQ(installer.control(name), kNoControl);
        installer.platform.tick();
        EXPECT_EQ(installer.intVar("after"), 1);
        EXPECT_TRUE(installer.platform.messages().empty());
    }
}

// A second action would have found its name "xh" taken and been reported; the action's name
// shows when a control tries to take it.
TEST(BindLabel, BindsOnceKeepsTheTextAndMakesTheControlVisible) {
    Installer installer;
    installer.run("o 1 \"h,1,0,0,75,25,0,Hidden\"\r\na 1 \"h,l1\"\r\na 1 \"h,l2\"\r\n"
                  "s\r\n^l2\r\no 1 \"XH,1,0,0,75,25,1,X\"\r\n");
    const auto& h = installer.platform.control(installer.control("h"));
    EXPECT_TRUE(h.visible);
    EXPECT_EQ(h.text, "Hidden");
    EXPECT_TRUE(installer.platform.messages().empty());
    installer.platform.click(installer.control("h"));
    installer.platform.tick();
    EXPECT_EQ(installer.platform.errorReports().size(), 1u);
    EXPECT_EQ(installer.control("XH"), kNoControl);
    EXPECT_TRUE(installer.platform.messages().empty()); // the click found l2
}

TEST(BindLabel, TheActionOfADeletedControlKeepsItsName) {
    Installer installer;
    installer.run("o 1 \"ok,1,0,0,75,25,1,A\"\r\na 1 \"ok,l\"\r\no 2 \"ok\"\r\n"
                  "o 1 \"ok,1,0,0,75,25,1,B\"\r\na 1 \"ok,l\"\r\n");
    EXPECT_TRUE(reportedLine(installer, 5));
    EXPECT_EQ(installer.platform.controls().size(), 1u);
}

TEST(ReadControlText, CopiesWhatWasTypedOrTheCaption) {
    Installer installer;
    installer.run("o 1 \"e,2,0,0,75,25,1,\"\r\no 1 \"b,1,0,0,75,25,1,Caption, too\"\r\n"
                  "a 1 \"b,read\"\r\ns\r\n^read\r\na 6 \"e,typed\"\r\na 6 \"b,caption\"\r\n");
    installer.platform.userTypes(installer.control("e"), "abc");
    installer.platform.click(installer.control("b"));
    installer.platform.tick();
    EXPECT_EQ(installer.strVar("typed"), "abc");
    EXPECT_EQ(installer.strVar("caption"), "Caption, too");
}

TEST(ControlCommands, NamingAControlThatDoesNotExistIsAFault) {
    for (const char* command : {"o 2 \"nope\"", "a 1 \"nope,l\"", "a 6 \"nope,v\"",
                                "o 1 \"ok,1,0,0,1,1,1,x\"\r\no 2 \"ok\"\r\no 2 \"ok\""}) {
        SCOPED_TRACE(command);
        Installer installer;
        installer.run(command);
        EXPECT_EQ(installer.platform.messages().size(), 1u);
        EXPECT_EQ(installer.strVar("v"), std::nullopt);
    }
}

// The controls are found by name and by window control through an index beside the list: what
// the index answers must stay what a walk over the list would, through deletions and new controls
// of an old name.
TEST(ScriptControls, LookupsFollowDeletionsAndCompareNamesByteForByte) {
    RecordingPlatform window;
    ScriptControls controls(window);
    controls.add(ControlKind::PushButton, "ok", {}, true, "A");
    controls.add(ControlKind::PushButton, "next", {}, true, "B");
    controls.bind(*controls.find("ok"), "l1");
    const ControlId firstOk = controls.controlNamed("ok");
    for (const Bytes& other : {Bytes("OK"), Bytes("ok "), Bytes("o"), Bytes("ok\0", 3), Bytes()})
        EXPECT_EQ(controls.find(other), nullptr) << other;
    ASSERT_NE(controls.labelOfClicked(firstOk), nullptr);
    EXPECT_EQ(*controls.labelOfClicked(firstOk), "l1");
    EXPECT_EQ(controls.labelOfClicked(controls.controlNamed("next")), nullptr) << "not bound";

    ASSERT_TRUE(controls.DeleteObjek("ok"));
    EXPECT_FALSE(controls.DeleteObjek("ok"));
    EXPECT_EQ(controls.find("ok"), nullptr);
    EXPECT_EQ(controls.labelOfClicked(firstOk), nullptr);

    // A new control of the old name is found, unbound, and its click continues nowhere.
    controls.add(ControlKind::EditBox, "ok", {}, true, "C");
    const ScriptControl* again = controls.find("ok");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->id, firstOk);
    EXPECT_FALSE(again->bound);
    EXPECT_EQ(window.control(again->id).text, "C");
    EXPECT_EQ(controls.labelOfClicked(again->id), nullptr);
    EXPECT_EQ(window.control(controls.controlNamed("next")).text, "B");
}

// Many controls, every other one deleted and made again: each name still finds its own control.
TEST(ScriptControls, EveryNameFindsItsOwnControlAmongMany) {
    RecordingPlatform window;
    ScriptControls controls(window);
    const auto nameOf = [](int i) { return "c" + std::to_string(i); };
    for (int i = 0; i < 1000; ++i)
        controls.add(ControlKind::PushButton, nameOf(i), {}, true, nameOf(i));
    for (int i = 0; i < 1000; i += 2)
        ASSERT_TRUE(controls.DeleteObjek(nameOf(i)));
    for (int i = 0; i < 1000; i += 4)
        controls.add(ControlKind::EditBox, nameOf(i), {}, true, nameOf(i));
    for (int i = 0; i < 1000; ++i) {
        const ScriptControl* control = controls.find(nameOf(i));
        if (i % 4 == 2) {
            EXPECT_EQ(control, nullptr) << i;
            continue;
        }
        ASSERT_NE(control, nullptr) << i;
        EXPECT_EQ(control->name, nameOf(i));
        EXPECT_EQ(window.control(control->id).text, nameOf(i));
    }
    EXPECT_EQ(window.controls().size(), 750u);
}

// What a screen reader calls an edit box: the caption of the label button made nearest before
// it and after any other edit box (a visible button that no click binds, with a caption); else
// the caption of any visible button nearest it in reading order, the one before it first; else
// the box's own name. The window is told once the script waits or ends.
TEST(AccessibleNames, AnEditBoxIsNamedByALabelTheNearestCaptionOrItsName) {
    struct Case {
        const char* why;
        std::string script;
        std::string name; // of the edit box "box"
    };
    // At the left edge, 30 pixels down.
    const std::string box = "o 1 \"box,2,0,30,100,21,1,typed\"\r\n";
    for (const Case& c : {
             Case{"no caption on the page", box, "box"},
             Case{"a label just before", "o 1 \"l,1,0,0,90,20,1,&Folder:\"\r\n" + box, "Folder:"},
             Case{"'&&' is a said '&'", "o 1 \"l,1,0,0,90,20,1,A && B\"\r\n" + box, "A & B"},
             Case{"the nearest of two",
                  "o 1 \"a,1,0,0,9,9,1,A\"\r\no 1 \"b,1,0,0,9,9,1,B\"\r\n" + box, "B"},
             Case{"a bound button is no label",
                  "o 1 \"l,1,0,0,9,9,1,Name\"\r\no 1 \"go,1,0,0,9,9,1,Go\"\r\na 1 \"go,x\"\r\n" +
                      box,
                  "Name"},
             Case{"a hidden button is skipped",
                  "o 1 \"l,1,0,0,9,9,1,Name\"\r\no 1 \"h,1,0,0,9,9,0,Hidden\"\r\n" + box, "Name"},
             Case{"an empty caption is skipped",
                  "o 1 \"l,1,0,0,9,9,1,Name\"\r\no 1 \"e,1,0,0,9,9,1,\"\r\n" + box, "Name"},
             Case{"a label deleted", "o 1 \"l,1,0,0,9,9,1,Name\"\r\n" + box + "o 2 \"l\"\r\n",
                  "box"},
             Case{"a label deleted uncovers the one before",
                  "o 1 \"a,1,0,0,9,9,1,A\"\r\no 1 \"b,1,0,0,9,9,1,B\"\r\n" + box + "o 2 \"b\"\r\n",
                  "A"},
             Case{"the label's new caption",
                  "o 1 \"l,1,0,0,9,9,1,Old\"\r\n" + box + "o 1 \"l,1,0,0,9,9,1,New\"\r\n", "New"},
             Case{"a hidden button shown",
                  "o 1 \"h,1,0,0,9,9,0,Shown\"\r\n" + box + "o 1 \"h,1,0,0,9,9,1,Shown\"\r\n",
                  "Shown"},
             // Without a label: the caption read just before the box, wherever it was made.
             Case{"a caption made after, above the box",
                  box + "o 1 \"l,1,0,0,9,9,1,Above\"\r\no 1 \"m,1,0,90,9,9,1,Below\"\r\n", "Above"},
             Case{"a bound button's caption", box + "o 1 \"go,1,0,0,9,9,1,Go\"\r\na 1 \"go,x\"\r\n",
                  "Go"},
             Case{"rows first, then from the left",
                  box + "o 1 \"r,1,50,30,9,9,1,Right\"\r\no 1 \"u,1,200,20,9,9,1,Up\"\r\n", "Up"},
             Case{"on the box's own row, to its left",
                  "o 1 \"box,2,100,30,40,21,1,\"\r\no 1 \"r,1,150,30,9,9,1,Right\"\r\n"
                  "o 1 \"f,1,10,30,9,9,1,Left\"\r\n",
                  "Left"},
             Case{"else the caption read just after it",
                  box +
                      "o 1 \"n,1,100,215,75,25,1,&Next >\"\r\no 1 \"q,1,190,215,75,25,1,Quit\"\r\n",
                  "Next >"},
             Case{"an edit box between: no label, but the caption before it",
                  "o 1 \"l,1,0,0,9,9,1,Name\"\r\no 1 \"other,2,0,0,9,9,1,\"\r\n" + box, "Name"},
             Case{"a label bound later is still a caption",
                  "o 1 \"l,1,0,0,9,9,1,Name\"\r\n" + box + "a 1 \"l,x\"\r\n", "Name"},
             Case{"a caption moved away",
                  "o 1 \"u,1,0,0,9,9,1,Up\"\r\n" + box + "a 1 \"u,x\"\r\n" +
                      "o 1 \"d,1,0,99,9,9,1,Down\"\r\no 1 \"u,1,0,200,9,9,1,Up\"\r\n",
                  "Down"},
         }) {
        Installer installer;
        installer.run(c.script);
        const ControlId id = installer.control("box");
        ASSERT_NE(id, kNoControl) << c.why;
        EXPECT_EQ(installer.platform.control(id).accessibleName, c.name) << c.why;
        const ScriptControl* control = installer.interpreter.controls().find("box");
        EXPECT_EQ(installer.interpreter.controls().accessibleName(*control), c.name) << c.why;
    }
}

// A push button is called by its caption, as every toolkit names it by itself.
TEST(AccessibleNames, AButtonIsCalledByItsCaption) {
    Installer installer;
    installer.run("o 1 \"ok,1,0,0,75,25,1,&Next >\"\r\n");
    EXPECT_EQ(installer.interpreter.controls().accessibleName(
                  *installer.interpreter.controls().find("ok")),
              "Next >");
}

// Where the keyboard's focus goes, so that a screen reader says the page: to the first visible
// control made, once the script waits on a page whose controls were made, deleted, shown, hidden
// or given another text; a click that leaves the page as it was leaves the focus where it is.
TEST(PageFocus, TheFirstControlOfEachNewPageTakesTheFocus) {
    Installer installer;
    installer.run("o 1 \"hidden,1,0,0,9,9,0,Hidden\"\r\n"
                  "o 1 \"folder,2,10,170,255,21,1,target\"\r\n"
                  "o 1 \"next,1,100,215,75,25,1,Next\"\r\n"
                  "o 1 \"same,1,190,215,75,25,1,Same\"\r\n"
                  "a 1 \"next,done\"\r\na 1 \"same,again\"\r\n"
                  "s\r\n"
                  "^again\r\no 1 \"same,1,190,215,75,25,1,Same\"\r\ns\r\n"
                  "^done\r\no 2 \"folder\"\r\no 2 \"same\"\r\n"
                  "o 1 \"next,1,190,215,75,25,1,Finish\"\r\ns\r\n");
    const RecordingPlatform& window = installer.platform;
    EXPECT_EQ(window.focused(), installer.control("folder")) << "the first page, at start";
    EXPECT_EQ(window.focusMoves(), 1);

    installer.platform.click(installer.control("same"));
    installer.platform.tick();
    EXPECT_EQ(window.focusMoves(), 1) << "the page did not change";

    installer.platform.click(installer.control("next"));
    installer.platform.tick();
    EXPECT_EQ(window.focused(), installer.control("next")) << "the page after the click";
    EXPECT_EQ(window.focusMoves(), 2);
    EXPECT_EQ(window.control(installer.control("next")).text, "Finish");
}

} // namespace
} // namespace installer::test
