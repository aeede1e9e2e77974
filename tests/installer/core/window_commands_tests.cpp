// p1, p2, p3 on the recording window: what reaches the window, in order.

#include "TestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace installer::test {
namespace {

using Calls = std::vector<std::string>;

// The calls a script made after start-up placed the window.
Calls callsOf(const std::string& script) {
    Installer installer;
    installer.run(script);
    Calls calls = installer.platform.calls();
    calls.erase(calls.begin(), calls.begin() + 2); // setLeft 0, setTop 0
    return calls;
}

// Each value takes effect as it is read and below one maximises without frame.
TEST(SetWindowSize, BelowOneMaximisesWithoutFrame) {
    const Calls framedNormal = {"setBorderStyle Single", "setWindowState Normal"};
    const Calls maximised = {"setBorderStyle None", "setWindowState Maximized"};
    const auto join = [](std::initializer_list<Calls> parts) {
        Calls all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const struct {
        const char* script;
        Calls calls;
    } cases[] = {
        {"p 1 \"640,480\"", join({framedNormal, {"setWidth 640", "setHeight 480"}})},
        {"p 1 \"0,0\"", join({framedNormal, maximised, maximised})},
        {"p 1 \"640,0\"", join({framedNormal, {"setWidth 640"}, maximised})},
        // A maximised window keeps the screen's size: the height is not applied.
        {"p 1 \"0,480\"", join({framedNormal, maximised})},
        {"p 1 \"-5,480\"", join({framedNormal, maximised})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(callsOf(c.script), c.calls);
    }
}

TEST(MoveWindow, MovesOnlyANormalWindow) {
    // A literal "-20" counts its minus sign as a digit; a negative place comes from a variable.
    EXPECT_EQ(callsOf("a 5 \"v,0,20\"\r\np 2 \"^v,0\""), (Calls{"setLeft -20", "setTop 0"}));
    Installer installer;
    installer.run("p 1 \"0,0\"\r\np 2 \"100,50\"\r\np 1 \"640,480\"\r\np 2 \"100,50\"\r\n");
    const Calls& calls = installer.platform.calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "setLeft 100"), 1);
    EXPECT_EQ(calls.back(), "setTop 50");

    Installer minimised;
    minimised.interpreter.startFromBytes("p 2 \"100,50\"");
    minimised.platform.userSetsWindowState(WindowState::Minimized);
    minimised.platform.tick();
    EXPECT_EQ(minimised.platform.left(), 0);
}

// Draws at once and at every repaint only the last picture.
TEST(ShowPicture, DrawsTheLastPictureAtEveryRepaint) {
    Installer installer;
    installer.platform.addPicture("logo.bmp");
    installer.platform.addPicture("second.bmp");
    installer.run("p 3 \"logo.bmp,10,20\"\r\np 3 \"second.bmp,1,2\"\r\n");
    EXPECT_EQ(installer.platform.calls().back(), "drawPicture second.bmp 1 2");
    EXPECT_NE(std::find(installer.platform.calls().begin(), installer.platform.calls().end(),
                        "drawPicture logo.bmp 10 20"),
              installer.platform.calls().end());
    installer.platform.repaint();
    EXPECT_EQ(installer.platform.calls().back(), "drawPicture second.bmp 1 2");
    EXPECT_EQ(installer.platform.calls()[installer.platform.calls().size() - 2],
              "loadPicture second.bmp");
}

// Passes over names that are no bitmap and forgets the picture on an empty name.
// Only names ending in a lowercase p are pictures; the name is remembered all the same.
TEST(ShowPicture, PassesOverNamesThatAreNoBitmap) {
    for (const char* name : {"logo.jpg", "logo.BMP", ""}) {
        SCOPED_TRACE(name);
        Installer installer;
        installer.platform.addPicture("logo.bmp");
        installer.run(std::string("p 3 \"logo.bmp,0,0\"\r\np 3 \"") + name + ",5,6\"\r\n");
        const size_t before = installer.platform.calls().size();
        installer.platform.repaint();
        EXPECT_EQ(installer.platform.calls().size(), before);
        EXPECT_EQ(installer.interpreter.picture().file(), name);
        EXPECT_EQ(installer.interpreter.picture().x(), 5);
        EXPECT_TRUE(installer.platform.errorReports().empty());
    }
}

// A picture that no longer loads is reported once and then left out.
// A picture that fails to load is reported once; repaints then skip it until the next p3.
TEST(ShowPicture, BrokenPictureIsReportedOnceThenLeftOut) {
    Installer installer;
    installer.platform.addPicture("logo.bmp");
    installer.run("p 3 \"logo.bmp,0,0\"\r\ns\r\n");
    installer.platform.removePicture("logo.bmp");
    for (int i = 0; i < 3; ++i)
        installer.platform.repaint();
    EXPECT_EQ(installer.platform.errorReports().size(), 1u);
    const size_t before = installer.platform.calls().size();
    installer.platform.repaint();
    EXPECT_EQ(installer.platform.calls().size(), before);

    Installer missing;
    missing.platform.addPicture("good.bmp");
    missing.run("p 3 \"gone.bmp,0,0\"\r\np 3 \"good.bmp,3,4\"\r\n", 2);
    missing.platform.repaint();
    EXPECT_EQ(missing.platform.errorReports().size(), 1u);
    EXPECT_EQ(missing.platform.calls().back(), "drawPicture good.bmp 3 4");
}

} // namespace
} // namespace installer::test
