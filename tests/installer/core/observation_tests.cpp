// The fixture reader and the observations the differential test compares.

#include "Observation.h"

#include "Directives.h"

#include <gtest/gtest.h>

namespace installer::test {
namespace {

// Checks how a fixture's "~" lines become data and how a run's effects become comparable text.
// readDirectives sorts the lines into actions, givens, ticks and platform differences, and throws
// std::runtime_error on malformed ones. An Observation gathers effects through its add and set
// calls, and text() renders them line by line without the fields it is told to leave out. quoted
// and lineDifference are checked alone, since they work on plain strings.
TEST(Directives, UserActionsKeepTheirOrderAndTheirBytes) {
    const FixtureDirectives fixture = readDirectives("~ given type box Nov\\xe1k, a\\\\b\r\n"
                                                     "~ given click go\r\n"
                                                     "~ given click-at 12 -3\r\n"
                                                     "~ given ticks 4\r\n"
                                                     "~ given bitmap logo.bmp 2 2 ff0000\r\n"
                                                     "p 4 \"int,a,1\"\r\n");
    ASSERT_EQ(fixture.actions.size(), 3u);
    EXPECT_EQ(fixture.actions[0].kind, UserAction::Kind::Type);
    EXPECT_EQ(fixture.actions[0].control, "box");
    // The script holds a backslash, x, e and 1 as four characters, and a doubled backslash;
    // reading turns them into the byte 0xe1 and one backslash. The text runs to the end of the
    // line, comma and space included.
    EXPECT_EQ(fixture.actions[0].text, "Nov\xe1k, a\\b");
    EXPECT_EQ(fixture.actions[1].kind, UserAction::Kind::Click);
    EXPECT_EQ(fixture.actions[1].control, "go");
    EXPECT_EQ(fixture.actions[2].kind, UserAction::Kind::ClickAt);
    EXPECT_EQ(fixture.actions[2].x, 12);
    EXPECT_EQ(fixture.actions[2].y, -3);
    EXPECT_EQ(fixture.ticks, 4);
    ASSERT_EQ(fixture.givens.size(), 1u);
    EXPECT_EQ(fixture.givens[0].kind, "bitmap");
}

TEST(Directives, PlatformDifferenceNeedsItsReason) {
    const FixtureDirectives fixture =
        readDirectives("~ platform-difference bounds the window manager places it\n");
    // The first word is the field and everything after it the reason, spaces included.
    EXPECT_EQ(fixture.platformDifferences.at("bounds"), "the window manager places it");
    EXPECT_THROW(readDirectives("~ platform-difference bounds\n"), std::runtime_error);
}

// A difference of one real window leaves the field out of its own comparison only, and out of the
// comparison of the two real windows.
TEST(Directives, PlatformDifferenceOfOneWindow) {
    const FixtureDirectives fixture =
        readDirectives("~ platform-difference bounds@qt openbox keeps the window on the screen\n"
                       "~ platform-difference stderr the system's words\n");
    // "bounds@qt" counts for qt alone, while "stderr" without a window counts for both, so win32
    // gets only "stderr".
    EXPECT_EQ(fixture.fieldsDifferingOn("qt"), (std::set<std::string>{"bounds", "stderr"}));
    EXPECT_EQ(fixture.fieldsDifferingOn("win32"), (std::set<std::string>{"stderr"}));
    EXPECT_EQ(fixture.fieldsDifferingAnywhere(), (std::set<std::string>{"bounds", "stderr"}));
}

TEST(Directives, UnknownGivenOrBadPointIsRefused) {
    EXPECT_THROW(readDirectives("~ given picture a.bmp\n"), std::runtime_error);
    EXPECT_THROW(readDirectives("~ given click-at 10 x\n"), std::runtime_error);
}

TEST(Directives, BitmapHasTheSizeItsHeaderStates) {
    const std::string bitmap = bitmapBytes(3, 2, 0x102030);
    ASSERT_EQ(bitmap.size(), 54u + 2 * 12); // rows of 9 bytes padded to 12
    EXPECT_EQ(bitmap.substr(0, 2), "BM");
    // The header keeps the file size from offset 2, lowest byte first; 54 + 24 = 78 fits in that
    // one byte.
    EXPECT_EQ(static_cast<unsigned char>(bitmap[2]), bitmap.size());
    EXPECT_EQ(bitmap.substr(54, 3), "\x30\x20\x10"); // blue, green, red
}

// However often a failing repaint is reported, it counts once; a report between two keeps both.
TEST(Observation, RepeatedErrorReportCountsOnceUnlessSomethingCameBetween) {
    Observation observation;
    observation.addErrorReport("{application}", "Cannot open file \"a.bmp\"");
    observation.addClick("click \"go\"", {"go"});
    observation.addErrorReport("{application}", "Cannot open file \"a.bmp\"");
    observation.addReport("ERROR", "line 3");
    observation.addErrorReport("{application}", "Cannot open file \"a.bmp\"");
    EXPECT_EQ(observation.text({"clicks"}),
              "error-report \"{application}\" \"Cannot open file \\\"a.bmp\\\"\"\n"
              "report \"ERROR\" \"line 3\"\n"
              "error-report \"{application}\" \"Cannot open file \\\"a.bmp\\\"\"\n");
}

TEST(Observation, FieldsNamedAsPlatformDifferencesAreLeftOut) {
    Observation observation;
    observation.addStandardError("one\r\ntwo\n");
    observation.setState(Settled::Waiting);
    observation.setWindow("window border none state maximized");
    // Leaving out "bounds" drops the whole window line, border and state too.
    EXPECT_EQ(observation.text({"bounds", "stderr"}), "state waiting\n");
    EXPECT_EQ(observation.text({"state"}), "stderr \"one\"\nstderr \"two\"\n"
                                           "window border none state maximized\n");
}

TEST(Observation, BytesOutsidePrintableAsciiAreEscaped) {
    // The length takes in all ten bytes; the tab comes out as \x09, not as \t.
    EXPECT_EQ(quoted(std::string("Dal\x9a\xed\t\"x\"\\", 10)),
              "\"Dal\\x9a\\xed\\x09\\\"x\\\"\\\\\"");
    // Without the length the string would end at the zero byte. The escape has two digits, so the
    // b after it stays a letter.
    EXPECT_EQ(quoted(std::string("a\0b", 3)), "\"a\\x00b\"");
}

TEST(Observation, DifferenceNamesTheSideOfEachLine) {
    // Lines equal on both sides are not listed.
    EXPECT_EQ(lineDifference("a\nb\nc\n", "recording", "a\nx\nc\n", "qt"), "recording: b\nqt: x\n");
    EXPECT_EQ(lineDifference("a\n", "recording", "a\n", "qt"), "");
}

} // namespace
} // namespace installer::test
