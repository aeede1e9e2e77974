// The frame's scale on a screen: the largest that fits the room for windows, never above the one
// wanted, never below the layout's own. The Linux zoom asks it in percent, Karuvo.exe in DPI
// with the system's caption and menu kept at the window's DPI.
#include "play/FrameFit.h"
#include "play/GameWindow.h"

#include <gtest/gtest.h>

namespace karuvo::testing {
namespace {

struct FitCase {
    const char* what;
    int wanted;
    int unit;
    Size room;
    Size chrome;
    int chromeScale;
    int expected;
};

TEST(FrameFit, TakesTheLargestScaleThatFits) {
    const FitCase cases[] = {
        {"200 % on a tall screen", 200, 100, {1600, 1400}, {}, 100, 200},
        {"150 % on a laptop's 728 rows", 150, 100, {1366, 728}, {}, 100, 113},
        {"200 % on 1080 rows", 200, 100, {1920, 1040}, {}, 100, 162},
        {"never above the one wanted", 125, 100, {3840, 2160}, {}, 100, 125},
        {"never below the layout's own", 200, 100, {640, 480}, {}, 100, 100},
        {"144 DPI on 1366 by 768, chrome 6 by 50", 144, 96, {1366, 768}, {6, 50}, 144, 113},
        {"192 DPI on 1920 by 1080, chrome 8 by 64", 192, 96, {1920, 1080}, {8, 64}, 192, 160},
        {"120 DPI that fits as it is", 120, 96, {1920, 1080}, {5, 45}, 120, 120},
        {"96 DPI on a screen too small", 96, 96, {640, 480}, {4, 40}, 96, 96},
    };
    for (const FitCase& c : cases) {
        EXPECT_EQ(largestScaleThatFits(c.wanted, c.unit, c.room, c.chrome, c.chromeScale),
                  c.expected)
            << c.what;
        if (c.expected == c.unit)
            continue;
        const Size chosen = frameSizeAt(c.expected, c.unit, c.chrome, c.chromeScale);
        EXPECT_LE(chosen.width, c.room.width) << c.what;
        EXPECT_LE(chosen.height, c.room.height) << c.what;
        if (c.expected == c.wanted)
            continue;
        const Size larger = frameSizeAt(c.expected + 1, c.unit, c.chrome, c.chromeScale);
        EXPECT_TRUE(larger.width > c.room.width || larger.height > c.room.height) << c.what;
    }
}

// At the chrome's own scale the frame is the layout's size scaled exactly, however large the
// chrome; below it the chrome keeps its pixels and only the content shrinks.
TEST(FrameFit, ChromeKeepsItsPixelsBelowItsScale) {
    EXPECT_EQ(frameSizeAt(144, 96, {6, 50}, 144), (Size{1110, 960}));
    EXPECT_EQ(frameSizeAt(192, 96, {9, 61}, 192), (Size{1480, 1280}));
    EXPECT_EQ(frameSizeAt(150, 100), (Size{1110, 960}));
    // Half the scale: the content (1480 - 8 by 1280 - 80 at 192 DPI) halves, the chrome does not.
    EXPECT_EQ(frameSizeAt(96, 96, {8, 80}, 192), (Size{8 + 736, 80 + 600}));
}

} // namespace
} // namespace karuvo::testing
