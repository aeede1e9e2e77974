// The Win32 window on screens of any DPI: a script's sizes and places are pixels of a 96-DPI
// screen, which the window shows at the screen's scale, fonts and picture with them. These run in
// every test run at the prefix's DPI, and once more at each DPI of the screen that at_screen_dpi.sh
// sets (it names the DPI in TEST_SCREEN_DPI, which the tests first check they were really given).

#include "TestSupport.h"
#include "ui/win32/ScreenDpi.h"
#include "win32/ScreenDpiCases.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace installer::test {
namespace {

// The program declares itself aware of every screen's DPI in its manifest; this test program has
// none, so it says so itself before any window exists, or Windows would scale it as a bitmap and
// tell it the DPI is 96.
const bool kDpiAware = [] {
    using SetContext = BOOL(WINAPI*)(HANDLE);
    const HMODULE user = GetModuleHandleW(L"user32.dll");
    const auto setContext = reinterpret_cast<SetContext>(
        reinterpret_cast<void (*)()>(GetProcAddress(user, "SetProcessDpiAwarenessContext")));
    // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2, by value: older headers lack the name.
    if (!setContext || !setContext(reinterpret_cast<HANDLE>(-4)))
        SetProcessDPIAware();
    return IsProcessDPIAware() != FALSE;
}();

std::optional<UINT> dpiAskedFor() {
    const char* asked = std::getenv("TEST_SCREEN_DPI");
    if (!asked || !*asked)
        return std::nullopt;
    return UINT(std::stoul(asked));
}

RECT outerOf(HWND window) {
    RECT bounds{};
    GetWindowRect(window, &bounds);
    return bounds;
}

// A child's bounds in its parent's client area.
RECT boundsInParent(HWND child) {
    RECT bounds = outerOf(child);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

LONG fontHeightOf(HWND control) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font,
               &font);
    return font.lfHeight;
}

// A framed window, two controls, and the edit box's text read back by the script.
constexpr std::string_view kScript = "p 1 \"300,290\"\r\n"
                                     "p 2 \"120,80\"\r\n"
                                     "o 1 \"box,2,10,12,150,21,1,start\"\r\n"
                                     "o 1 \"go,1,30,44,75,25,1,Dal\x9a\xed >\"\r\n"
                                     "a 6 \"box,typed\"\r\n"
                                     "s\r\n";

class ScreenDpi : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(kDpiAware);
    }
    int screen(int length) const { return ToScreen(length, window_.dpi()); }

    // The window, its controls and their font where kScript put them, at the window's DPI.
    void expectScriptsPlacesAtTheScale() {
        const RECT outer = outerOf(window_.handle());
        EXPECT_EQ(outer.left, screen(120));
        EXPECT_EQ(outer.top, screen(80));
        EXPECT_EQ(outer.right - outer.left, screen(300));
        EXPECT_EQ(outer.bottom - outer.top, screen(290));
        struct Expected {
            const char* name;
            RECT script;
        };
        for (const Expected& expected :
             {Expected{"box", {10, 12, 160, 33}}, Expected{"go", {30, 44, 105, 69}}}) {
            SCOPED_TRACE(expected.name);
            const RECT shown = boundsInParent(control(expected.name));
            EXPECT_EQ(shown.left, screen(expected.script.left));
            EXPECT_EQ(shown.top, screen(expected.script.top));
            EXPECT_EQ(shown.right - shown.left,
                      screen(expected.script.right - expected.script.left));
            EXPECT_EQ(shown.bottom - shown.top,
                      screen(expected.script.bottom - expected.script.top));
            EXPECT_EQ(fontHeightOf(control(expected.name)), -screen(11));
        }
    }
};

// The window starts at the form's size at the screen's scale; the script's sizes, places and font
// follow the scale, and what the script reads back is what it would read at 96 DPI.
TEST_F(ScreenDpi, WindowAndControlsStandWhereTheScriptPutThemAtTheScale) {
    if (const std::optional<UINT> asked = dpiAskedFor()) {
        ASSERT_EQ(window_.dpi(), *asked) << "the screen's DPI was not set for this run";
    }
    const RECT start = outerOf(window_.handle());
    EXPECT_EQ(start.right - start.left, screen(Win32Window::kClientWidth));
    EXPECT_EQ(start.bottom - start.top, screen(Win32Window::kClientHeight));
    run(kScript);
    expectScriptsPlacesAtTheScale();
    std::optional<Bytes> typed;
    for (const auto& [name, value] : interpreter_.variables().strs().entries())
        if (name == "typed")
            typed = value;
    EXPECT_EQ(typed, Bytes("start"));
}

// The picture covers its place at the scale, smoothly scaled: a one-colour picture stays one colour
// to its edges, and nothing of it shows past them.
TEST_F(ScreenDpi, PictureCoversItsPlaceAtTheScale) {
    writeBitmap("red.bmp", 20, 10, RGB(255, 0, 0));
    run("p 3 \"red.bmp,10,20\"\r\n");
    const int left = screen(10), top = screen(20), right = screen(30), bottom = screen(30);
    for (const POINT inside : {POINT{left, top}, POINT{right - 1, bottom - 1},
                               POINT{(left + right) / 2, (top + bottom) / 2}})
        EXPECT_EQ(clientPixel(window_.handle(), inside.x, inside.y), RGB(255, 0, 0))
            << inside.x << "," << inside.y;
    EXPECT_EQ(clientPixel(window_.handle(), right + 1, top), GetSysColor(COLOR_MENU));
    EXPECT_EQ(clientPixel(window_.handle(), left, bottom + 1), GetSysColor(COLOR_MENU));
}

// At a whole-number scale each of the picture's pixels becomes a square of the screen's, which
// keeps text in a picture crisp: a checkered picture shows only its two colours. Between, the
// screen's pixels average the picture's: greys show.
TEST_F(ScreenDpi, PictureIsSharpAtWholeScalesAndSmoothBetween) {
    if (window_.dpi() == kLayoutDpi)
        GTEST_SKIP() << "at 96 DPI the picture is copied as it is";
    writeBitmap("checks.bmp", 20, 10, RGB(0, 0, 0), RGB(255, 255, 255));
    run("p 3 \"checks.bmp,10,20\"\r\n");
    int mixed = 0;
    for (int y = screen(20); y < screen(30); ++y)
        for (int x = screen(10); x < screen(30); ++x) {
            const COLORREF shown = clientPixel(window_.handle(), x, y);
            mixed += shown != RGB(0, 0, 0) && shown != RGB(255, 255, 255);
        }
    if (window_.dpi() % kLayoutDpi == 0)
        EXPECT_EQ(mixed, 0);
    else
        EXPECT_GT(mixed, 0);
}

// Moved to a screen of another DPI, the window takes the bounds Windows suggests, and the controls
// and their font follow to the script's places at the new scale.
TEST_F(ScreenDpi, MoveToAScreenOfAnotherDpiRescales) {
    run(kScript);
    const UINT other = window_.dpi() == 2 * kLayoutDpi ? 144 : 2 * kLayoutDpi;
    const RECT suggested{ToScreen(120, other), ToScreen(80, other), ToScreen(120 + 300, other),
                         ToScreen(80 + 290, other)};
    SendMessageW(window_.handle(), WM_DPICHANGED, MAKEWPARAM(other, other),
                 reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(window_.dpi(), other);
    expectScriptsPlacesAtTheScale();
}

// The arithmetic the installer's copy of ScreenDpi shares with the game's, from one table.
TEST(ScreenDpiRescaling, FollowsTheTableBothProgramsShare) {
    for (const auto& c : screen_dpi_cases::kRescaleCases)
        EXPECT_EQ(Rescaled(c.length, c.to, c.from), c.expected)
            << c.length << " * " << c.to << " / " << c.from;
}

} // namespace
} // namespace installer::test
