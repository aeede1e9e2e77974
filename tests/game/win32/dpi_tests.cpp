// The game's window on screens of any DPI: the layout is in pixels of 96 DPI and the window shows
// it at the screen's. These run in every test run at the prefix's DPI, and once more at each DPI
// of the screen that at_screen_dpi.sh sets (it names the DPI in TEST_SCREEN_DPI, which the tests
// first check they were really given).
#include "TestSupport.h"
#include "play/SettingsRules.h"
#include "play/TimeSeededRandom.h"
#include "ui/win32/Dialogs.h"
#include "ui/win32/MainFrame.h"
#include "ui/win32/RegistrySettingsStore.h"
#include "ui/win32/ScreenDpi.h"
#include "ui/win32/Win32Pictures.h"
#include "ui/win32/resource.h"
#include "win32/ScreenDpiCases.h"

#include <algorithm>
#include <commctrl.h>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace karuvo::test {
namespace {

constexpr const wchar_t* kTestKey = L"Software\\Karuvo by Vandrel\\KaruvoDpiTest";

// The pixels of a window's client area or of a bitmap, top row first, as 0x00RRGGBB.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<DWORD> rgb;

    DWORD at(int x, int y) const { return rgb[size_t(y) * size_t(width) + size_t(x)] & 0xFFFFFF; }
};

BITMAPINFO TopDown32(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

Pixels PixelsOf(HDC dc, HBITMAP bitmap, int width, int height) {
    Pixels pixels{width, height, std::vector<DWORD>(size_t(width) * size_t(height))};
    BITMAPINFO info = TopDown32(width, height);
    GetDIBits(dc, bitmap, 0, UINT(height), pixels.rgb.data(), &info, DIB_RGB_COLORS);
    return pixels;
}

// What the window shows now, once its pending paints are done.
Pixels ClientPixels(HWND window) {
    UpdateWindow(window);
    RECT client{};
    GetClientRect(window, &client);
    const HDC screen = GetDC(window);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
    SelectObject(memory, previous);
    Pixels pixels = PixelsOf(memory, bitmap, client.right, client.bottom);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return pixels;
}

Pixels BitmapPixels(HBITMAP bitmap) {
    BITMAP size{};
    GetObjectW(bitmap, sizeof size, &size);
    const HDC screen = GetDC(nullptr);
    Pixels pixels = PixelsOf(screen, bitmap, size.bmWidth, size.bmHeight);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// The rows a colour shows in, within the columns from `left` on.
struct Rows {
    int first = -1;
    int last = -1;
};
Rows RowsOf(const Pixels& pixels, DWORD rgb, int left) {
    Rows rows;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = std::max(left, 0); x < pixels.width; ++x)
            if (pixels.at(x, y) == rgb) {
                if (rows.first < 0)
                    rows.first = y;
                rows.last = y;
                break;
            }
    return rows;
}

DWORD Rgb(COLORREF colour) {
    return DWORD(GetRValue(colour)) << 16 | DWORD(GetGValue(colour)) << 8 | GetBValue(colour);
}

// The DPI at_screen_dpi.sh set for this run, if it set one.
std::optional<UINT> DpiAskedFor() {
    const char* asked = std::getenv("TEST_SCREEN_DPI");
    if (!asked || !*asked)
        return std::nullopt;
    return UINT(std::stoul(asked));
}

// The pixels of the part of `shown` at `left`, `top` match `art` one for one.
int DifferentPixels(const Pixels& shown, int left, int top, const Pixels& art) {
    int different = 0;
    for (int y = 0; y < art.height; ++y)
        for (int x = 0; x < art.width; ++x)
            different += shown.at(left + x, top + y) != art.at(x, y);
    return different;
}

// The built-in picture a screen of `dpi` shows pixel for pixel, or none where it is scaled.
std::optional<Pixels> ExactArt(int resourceId, UINT dpi) {
    if (dpi != kLayoutDpi && dpi != 2 * kLayoutDpi)
        return std::nullopt;
    PictureDecoder decoder(GetModuleHandleW(nullptr));
    const HBITMAP bitmap =
        dpi == kLayoutDpi ? decoder.builtIn(resourceId) : decoder.doubleSize(resourceId);
    if (!bitmap)
        return std::nullopt;
    Pixels pixels = BitmapPixels(bitmap);
    DeleteObject(bitmap);
    return pixels;
}

// The last card of the board, the bottom-right one, ends here in the layout.
const int kBoardEnd = CardTopLeft(kBoardCells - 1, kBoardCells - 1).x + kCardSize;

// In Czech, as the game was written, so that the dialogs' captions are known.
class ScreenDpi : public FrameTest {
  protected:
    ScreenDpi() : FrameTest(kTestKey) {}
    void SetUp() override {
        FrameTest::SetUp();
        start();
    }
    UINT dpi() const { return frame_->view().dpi(); }
    int screen(int layout) const { return ToScreen(layout, dpi()); }

    // The frame at its DPI: its outer size, the whole board inside the view, and the panel's three
    // lines one below the other without touching, each inside the view.
    void expectLaidOutAtItsDpi() {
        ASSERT_TRUE(fitsTheScreen(dpi())) << "the screen is too small to see the frame whole";
        RECT outer{};
        GetWindowRect(frame_->handle(), &outer);
        EXPECT_EQ(outer.right - outer.left, screen(kFrameOuterSize.width));
        EXPECT_EQ(outer.bottom - outer.top, screen(kFrameOuterSize.height));
        expectBoardAndPanelWhole();
    }
    // The whole board inside the view, and the panel's three lines one below the other without
    // touching, each inside the view, at the scale the frame is drawn at.
    void expectBoardAndPanelWhole() {
        RECT client{};
        GetClientRect(view(), &client);
        EXPECT_GE(client.right, screen(kBoardEnd));
        EXPECT_GE(client.bottom, screen(kBoardEnd));
        const Pixels shown = ClientPixels(view());
        const DWORD window = Rgb(GetSysColor(COLOR_WINDOW));
        // The bottom-right card is drawn to its last pixels, and the gap after it is empty.
        const int cardEnd = screen(kBoardEnd);
        EXPECT_NE(shown.at(cardEnd - 2, cardEnd - 2), window);
        EXPECT_EQ(shown.at(cardEnd + 1, cardEnd + 1), window);

        const int panel = screen(game().InfoRect().left);
        const Rows first = RowsOf(shown, 0xFF0000, panel);
        const Rows second = RowsOf(shown, 0x0000FF, panel);
        const Rows third = RowsOf(shown, 0x00D700, panel);
        ASSERT_GE(first.first, 0) << "no line of the first player";
        ASSERT_GE(second.first, 0) << "no line of the second player";
        ASSERT_GE(third.first, 0) << "no line of the player on turn";
        EXPECT_LT(first.last, second.first);
        EXPECT_LT(second.last, third.first);
        EXPECT_LT(third.last, client.bottom - 1);
        // The text grows with the screen: the line is about as tall as at 96 DPI times the scale.
        EXPECT_GE(first.last - first.first + 1, screen(8));
    }
    // The frame lies inside its monitor's work area, at the window's DPI or at the largest scale
    // below it that fits there: one DPI more would make it taller or wider than the work area.
    void expectFramedInTheWorkArea(UINT windowDpi) {
        RECT outer{};
        GetWindowRect(frame_->handle(), &outer);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(frame_->handle(), MONITOR_DEFAULTTONEAREST), &monitor);
        const RECT& work = monitor.rcWork;
        EXPECT_GE(outer.left, work.left);
        EXPECT_GE(outer.top, work.top);
        EXPECT_LE(outer.right, work.right);
        EXPECT_LE(outer.bottom, work.bottom);
        EXPECT_LE(dpi(), windowDpi);
        if (dpi() < windowDpi) {
            // A DPI more adds a pixel for every 96 of the layout, and at least 7 to its height.
            const int widthToSpare = int(work.right - work.left) - int(outer.right - outer.left);
            const int heightToSpare = int(work.bottom - work.top) - int(outer.bottom - outer.top);
            EXPECT_TRUE(widthToSpare < kFrameOuterSize.width / 96 + 1 ||
                        heightToSpare < kFrameOuterSize.height / 96 + 1)
                << "scale " << dpi() << " leaves " << widthToSpare << " by " << heightToSpare
                << " of the work area";
        }
        expectBoardAndPanelWhole();
    }
    // Only what the screen shows can be read back from the window.
    static bool fitsTheScreen(UINT dpi) {
        return GetSystemMetrics(SM_CXSCREEN) >= ToScreen(kFrameOuterSize.width, dpi) &&
               GetSystemMetrics(SM_CYSCREEN) >= ToScreen(kFrameOuterSize.height, dpi);
    }
};

TEST_F(ScreenDpi, FrameBoardAndPanelFitTheScreen) {
    if (const std::optional<UINT> asked = DpiAskedFor()) {
        ASSERT_EQ(dpi(), *asked) << "the screen's DPI was not set for this run";
    }
    expectLaidOutAtItsDpi();
}

// On any screen, at any DPI, the frame starts inside the work area of its monitor, as large as
// fits there up to the window's DPI, with board and panel whole at that scale.
TEST_F(ScreenDpi, FrameStartsInsideTheWorkArea) {
    if (const std::optional<UINT> asked = DpiAskedFor()) {
        ASSERT_EQ(WindowDpi(frame_->handle()), *asked)
            << "the screen's DPI was not set for this run";
    }
    expectFramedInTheWorkArea(WindowDpi(frame_->handle()));
}

// Told that it moved to a screen of another DPI, at a place partly off the screen, the frame
// takes the scale that fits and stays whole inside the work area.
TEST_F(ScreenDpi, DpiChangeKeepsTheFrameInsideTheWorkArea) {
    const UINT other = dpi() == 2 * kLayoutDpi ? 144 : 2 * kLayoutDpi;
    const int width = ToScreen(kFrameOuterSize.width, other);
    const int height = ToScreen(kFrameOuterSize.height, other);
    const int right = GetSystemMetrics(SM_CXSCREEN), bottom = GetSystemMetrics(SM_CYSCREEN);
    const RECT suggested{right - width / 2, bottom - height / 2, right - width / 2 + width,
                         bottom - height / 2 + height};
    SendMessageW(frame_->handle(), WM_DPICHANGED, MAKEWPARAM(other, other),
                 reinterpret_cast<LPARAM>(&suggested));
    expectFramedInTheWorkArea(other);
}

// A card's back is its art copied pixel for pixel where the screen is an exact multiple of the
// layout: the art at its size at 96 DPI, the double-size art at 192. Between, it is scaled from
// the double-size art and covers the card's place exactly.
TEST_F(ScreenDpi, CardsAreDrawnFromTheArtForTheScreen) {
    const Pixels shown = ClientPixels(view());
    const Point corner = CardTopLeft(0, 0);
    const int left = screen(corner.x), top = screen(corner.y), size = screen(kCardSize);
    const DWORD window = Rgb(GetSysColor(COLOR_WINDOW));
    EXPECT_NE(shown.at(left, top), window);
    EXPECT_NE(shown.at(left + size - 1, top + size - 1), window);
    EXPECT_EQ(shown.at(left + size, top + size), window);

    if (const std::optional<Pixels> art = ExactArt(IDB_BACK, dpi())) {
        ASSERT_EQ(art->width, size);
        EXPECT_EQ(DifferentPixels(shown, left, top, *art), 0);
    }
}

// The settings dialog's pictures grow with the screen, drawn from the double-size art above 96
// DPI, at the place the dialog's font gives them.
TEST_F(ScreenDpi, SettingsPicturesGrowWithTheScreen) {
    std::optional<Pixels> shown;
    RECT at{};
    DialogDriver driver;
    driver.then(L"Nastaven\u00ed", [&](HWND dialog) {
        RECT base{0, 0, 4, 8};
        MapDialogRect(dialog, &base);
        const Rect place = SettingsPictureRect(SettingsPicture::Computer, base.right, base.bottom);
        at = {place.left, place.top, place.left + screen(place.width),
              place.top + screen(place.height)};
        shown = ClientPixels(dialog);
        press(dialog, IDCANCEL);
        return true;
    });
    SendMessageW(frame_->handle(), WM_COMMAND, ID_SETTINGS, 0);
    ASSERT_TRUE(driver.done());
    ASSERT_TRUE(shown);
    ASSERT_LE(at.right, shown->width);
    ASSERT_LE(at.bottom, shown->height);
    const DWORD face = Rgb(GetSysColor(COLOR_BTNFACE));
    // The computer is off: its crossed-out picture, which has no pixel of the dialog's colour.
    int uncovered = 0;
    for (int y = at.top; y < at.bottom; ++y)
        for (int x = at.left; x < at.right; ++x)
            uncovered += shown->at(x, y) == face;
    EXPECT_EQ(uncovered, 0);
    if (const std::optional<Pixels> art = ExactArt(IDB_NO_COMPUTER, dpi())) {
        ASSERT_EQ(art->width, at.right - at.left);
        EXPECT_EQ(DifferentPixels(*shown, at.left, at.top, *art), 0);
    }
}

// The tooltip of the view's panel: the popup owned by the frame whose tool is the view's.
struct PanelTipSearch {
    HWND view;
    HWND tip = nullptr;
};
BOOL CALLBACK FindPanelTip(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<PanelTipSearch*>(parameter);
    wchar_t className[64]{};
    GetClassNameW(window, className, 64);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    if (std::wstring(className) == TOOLTIPS_CLASSW &&
        SendMessageW(window, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool)) &&
        tool.hwnd == search.view)
        search.tip = window;
    return search.tip == nullptr;
}

HWND PanelTipOf(HWND view) {
    PanelTipSearch search{view};
    EnumThreadWindows(GetCurrentThreadId(), FindPanelTip, reinterpret_cast<LPARAM>(&search));
    return search.tip;
}

// Over the panel a tooltip shows its lines whole, also a name the panel cuts short, and it covers
// the panel at the view's scale.
TEST_F(ScreenDpi, PanelTooltipShowsANameThePanelCutsShort) {
    const std::string longName(kMaxNameChars, 'W');
    Settings settings = game().CurrentSettings();
    settings.name1 = longName;
    game().ApplySettings(settings);
    const HWND tip = PanelTipOf(view());
    ASSERT_NE(tip, nullptr) << "the view has no tooltip";
    wchar_t text[512]{};
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.lpszText = text;
    // The tooltip learns the new text once the game's step is over.
    EXPECT_TRUE(pumpUntil([&] {
        SendMessageW(tip, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool));
        SendMessageW(tip, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
        return std::wstring(text).find(std::wstring(longName.begin(), longName.end())) !=
               std::wstring::npos;
    })) << "the tooltip says: "
        << std::string(text, text + wcslen(text));
    const Rect panel = game().InfoRect();
    EXPECT_EQ(tool.rect.left, screen(panel.left));
    EXPECT_EQ(tool.rect.top, screen(panel.top));
    EXPECT_GE(tool.rect.bottom, screen(panel.bottom()) - 1);
}

// A click at a card's place on the screen turns that card, whatever the scale.
TEST_F(ScreenDpi, ClickTurnsTheCardUnderThePointer) {
    const CellPos cell{5, 3};
    const Point corner = CardTopLeft(cell.column, cell.row);
    // Near the card's bottom-right corner: an unscaled click there would land on another card.
    const int x = screen(corner.x + kCardSize - 3), y = screen(corner.y + kCardSize - 3);
    SendMessageW(view(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageW(view(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    ASSERT_EQ(game().Turned(), 1);
    EXPECT_EQ(game().Pick(0), cell);
}

// Moved to a screen of another DPI, the frame takes the bounds Windows suggests and draws the game
// at the new scale: board whole, panel lines apart.
TEST_F(ScreenDpi, MoveToAScreenOfAnotherDpiRescales) {
    const UINT other = dpi() == 2 * kLayoutDpi ? 144 : 2 * kLayoutDpi;
    if (!fitsTheScreen(other))
        GTEST_SKIP() << "the screen is too small for the frame at " << other
                     << " DPI; at_screen_dpi.sh runs this on a larger one";
    const RECT suggested{30, 20, 30 + ToScreen(kFrameOuterSize.width, other),
                         20 + ToScreen(kFrameOuterSize.height, other)};
    SendMessageW(frame_->handle(), WM_DPICHANGED, MAKEWPARAM(other, other),
                 reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(dpi(), other);
    RECT outer{};
    GetWindowRect(frame_->handle(), &outer);
    EXPECT_EQ(outer.left, suggested.left);
    EXPECT_EQ(outer.top, suggested.top);
    expectLaidOutAtItsDpi();
}

// The arithmetic the game's copy of ScreenDpi shares with the installer's, from one table.
TEST(ScreenDpiRescaling, FollowsTheTableBothProgramsShare) {
    for (const auto& c : screen_dpi_cases::kRescaleCases)
        EXPECT_EQ(Rescaled(c.length, c.to, c.from), c.expected)
            << c.length << " * " << c.to << " / " << c.from;
}

// A label of a dialog: its text and where the label draws it on the screen, left, centred or right
// in the label, at its top, measured in the label's own font.
struct ShownText {
    HWND label;
    std::wstring text;
    RECT drawn;
    SIZE room;
};

std::optional<ShownText> ShownTextOf(HWND child) {
    wchar_t className[16] = {};
    GetClassNameW(child, className, 16);
    const LONG_PTR type = GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK;
    if (lstrcmpiW(className, L"Static") != 0 || type == SS_ICON || type == SS_BITMAP)
        return std::nullopt;
    ShownText shown{child, textOf(child), {}, {}};
    const HDC dc = GetDC(child);
    const HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, shown.text.c_str(), int(shown.text.size()), &size);
    SelectObject(dc, previous);
    ReleaseDC(child, dc);
    RECT client{}, bounds{};
    GetClientRect(child, &client);
    GetWindowRect(child, &bounds);
    shown.room = SIZE{client.right, client.bottom};
    const int spare = int(bounds.right - bounds.left) - int(size.cx);
    const int offset = type == SS_CENTER ? spare / 2 : type == SS_RIGHT ? spare : 0;
    shown.drawn = {bounds.left + offset, bounds.top, bounds.left + offset + size.cx,
                   bounds.top + size.cy};
    return shown;
}

// Every label of a dialog holds its text on one line, and no label's text overlaps another's or
// another control. Returns what it found wrong, one line each.
std::wstring LabelsCutOrTouching(HWND dialog) {
    std::vector<ShownText> texts;
    std::vector<HWND> fields;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (const std::optional<ShownText> shown = ShownTextOf(child))
            texts.push_back(*shown);
        else if (IsWindowVisible(child))
            fields.push_back(child);
    }
    std::wstring faults;
    for (const ShownText& shown : texts) {
        const LONG width = shown.drawn.right - shown.drawn.left;
        const LONG height = shown.drawn.bottom - shown.drawn.top;
        if (width > shown.room.cx || height > shown.room.cy)
            faults += L"\"" + shown.text + L"\" is " + std::to_wstring(width) + L" by " +
                      std::to_wstring(height) + L" in " + std::to_wstring(shown.room.cx) + L" by " +
                      std::to_wstring(shown.room.cy) + L"\n";
        RECT overlap{};
        for (const ShownText& other : texts)
            if (other.label != shown.label && IntersectRect(&overlap, &shown.drawn, &other.drawn))
                faults += L"\"" + shown.text + L"\" overlaps \"" + other.text + L"\"\n";
        for (HWND field : fields) {
            RECT bounds{};
            GetWindowRect(field, &bounds);
            if (IntersectRect(&overlap, &shown.drawn, &bounds))
                faults += L"\"" + shown.text + L"\" overlaps \"" + textOf(field) + L"\"\n";
        }
    }
    return faults;
}

// The dialog lies in the middle of the frame, as far as the work area lets it.
void ExpectCentredOn(HWND dialog, HWND frame) {
    RECT box{}, around{};
    GetWindowRect(dialog, &box);
    GetWindowRect(frame, &around);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(frame, MONITOR_DEFAULTTONEAREST), &monitor);
    EXPECT_GE(box.left, monitor.rcWork.left);
    EXPECT_GE(box.top, monitor.rcWork.top);
    EXPECT_LE(box.right, monitor.rcWork.right);
    EXPECT_LE(box.bottom, monitor.rcWork.bottom);
    const bool roomAround =
        around.left + (around.right - around.left - (box.right - box.left)) / 2 >=
            monitor.rcWork.left &&
        around.top >= monitor.rcWork.top;
    if (roomAround) {
        EXPECT_NEAR((box.left + box.right) / 2, (around.left + around.right) / 2, 1);
        EXPECT_NEAR((box.top + box.bottom) / 2, (around.top + around.bottom) / 2, 1);
    }
}

struct DialogLanguage {
    LANGID language;
    const wchar_t* settings;
    const wchar_t* result;
};

// In both languages, at the screen's DPI: the labels of Settings, About and the Result dialog
// hold their texts whole without touching their fields, each dialog opens centred on the game
// window, and the Result dialog's texts are 16 pixels high at 96 DPI, as much larger as the
// screen is denser.
TEST_F(ScreenDpi, DialogsHoldTheirTextsAndOpenCentred) {
    const DialogLanguage languages[] = {
        {MAKELANGID(LANG_CZECH, SUBLANG_DEFAULT), L"Nastaven\u00ed", L"V\u00fdsledek"},
        {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), L"Settings", L"Result"},
    };
    for (const DialogLanguage& language : languages) {
        SCOPED_TRACE(language.settings);
        useLanguage(language.language);
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        const auto check = [&](HWND dialog) {
            EXPECT_EQ(LabelsCutOrTouching(dialog), L"") << textOf(dialog);
            ExpectCentredOn(dialog, frame_->handle());
            press(dialog, IDOK);
            return true;
        };
        DialogDriver driver;
        driver.then(language.settings, [&](HWND dialog) {
            EXPECT_EQ(LabelsCutOrTouching(dialog), L"");
            ExpectCentredOn(dialog, frame_->handle());
            press(dialog, IDCANCEL);
            return true;
        });
        driver.then(L"About Karuvo", check);
        int resultTextHeight = 0, expectedHeight = 0;
        driver.then(language.result, [&](HWND dialog) {
            const HWND greeting = GetDlgItem(dialog, IDC_GREETING);
            const HDC dc = GetDC(greeting);
            const HGDIOBJ previous =
                SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(greeting, WM_GETFONT, 0, 0)));
            TEXTMETRICW metrics{};
            GetTextMetricsW(dc, &metrics);
            SelectObject(dc, previous);
            ReleaseDC(greeting, dc);
            resultTextHeight = metrics.tmHeight;
            expectedHeight = ToScreen(16, WindowDpi(dialog));
            return check(dialog);
        });
        SendMessageW(frame_->handle(), WM_COMMAND, ID_SETTINGS, 0);
        SendMessageW(frame_->handle(), WM_COMMAND, ID_APP_ABOUT, 0);
        ShowResult(instance, frame_->handle(),
                   "V\u00edt\u011bz\u00ed Jaroslava Dvo\u0159\u00e1kov\u00e1 nad Hon\u010dou");
        EXPECT_TRUE(driver.done());
        EXPECT_NEAR(resultTextHeight, expectedHeight, 1);
    }
    useLanguage(MAKELANGID(LANG_CZECH, SUBLANG_DEFAULT));
}

// The tools of the tooltip windows a dialog owns (not the game window's).
struct ToolCount {
    HWND owner;
    int tools = 0;
};
BOOL CALLBACK CountTools(HWND window, LPARAM parameter) {
    auto& count = *reinterpret_cast<ToolCount*>(parameter);
    wchar_t className[32] = {};
    GetClassNameW(window, className, 32);
    if (lstrcmpiW(className, TOOLTIPS_CLASSW) == 0 && GetWindow(window, GW_OWNER) == count.owner)
        count.tools += int(SendMessageW(window, TTM_GETTOOLCOUNT, 0, 0));
    return TRUE;
}

// A key pressed and let go where the focus is, through the dialog's own loop.
void PostKey(WPARAM key) {
    const HWND focus = GetFocus();
    PostMessageW(focus, WM_KEYDOWN, key, 1);
    PostMessageW(focus, WM_KEYUP, key, 0xC0000001);
}

// The pictures of Settings are reached with Tab after the fields, and Space on each changes it:
// the computer plays, and the level steps from 2 to 3. Each has a tooltip saying so.
TEST_F(ScreenDpi, TabReachesThePicturesAndSpaceChangesThem) {
    const Settings before = game().CurrentSettings();
    std::vector<int> reached;
    ToolCount tooltips{};
    DialogDriver driver;
    driver.then(L"Nastaven\u00ed", [&](HWND dialog) {
        // As the dialog's own loop would hand the keys to the dialog manager.
        const auto key = [dialog](WPARAM which) {
            for (UINT message : {WM_KEYDOWN, WM_KEYUP}) {
                MSG pressed{GetFocus(), message, which, 0, 0, {}};
                if (!IsDialogMessageW(dialog, &pressed)) {
                    TranslateMessage(&pressed);
                    DispatchMessageW(&pressed);
                }
            }
        };
        for (int tab = 0; tab < 12; ++tab) {
            key(VK_TAB);
            const int id = GetDlgCtrlID(GetFocus());
            reached.push_back(id);
            if (id == IDC_COMPUTER_PICTURE || id == IDC_LEVEL_PICTURE)
                if (std::count(reached.begin(), reached.end(), id) == 1)
                    key(VK_SPACE);
        }
        tooltips.owner = dialog;
        EnumThreadWindows(GetCurrentThreadId(), CountTools, reinterpret_cast<LPARAM>(&tooltips));
        press(dialog, IDOK);
        return true;
    });
    SendMessageW(frame_->handle(), WM_COMMAND, ID_SETTINGS, 0);
    ASSERT_TRUE(driver.done());
    EXPECT_NE(std::find(reached.begin(), reached.end(), IDC_COMPUTER_PICTURE), reached.end());
    EXPECT_NE(std::find(reached.begin(), reached.end(), IDC_LEVEL_PICTURE), reached.end());
    const Settings after = game().CurrentSettings();
    EXPECT_NE(after.computer, before.computer);
    EXPECT_EQ(after.level, NextLevel(before.level));
    EXPECT_GE(tooltips.tools, 2);
}

// The dialogs' keys: at the prefix's DPI only (they do not depend on it), so that the runs at each
// DPI stay short.
class DialogKeyboard : public ScreenDpi {};

// The computer's picture shows the focus frame while it has the focus, and only then: before the
// focus reaches it and after it leaves, it is the picture alone. The frame lies just inside the
// picture's edge.
TEST_F(DialogKeyboard, PictureShowsTheFocusFrameOnlyWhileFocused) {
    std::optional<Pixels> before, focused, after;
    RECT frameAt{};
    DialogDriver driver;
    int step = 0;
    driver.then(L"Nastaven\u00ed", [&](HWND dialog) {
        const HWND picture = GetDlgItem(dialog, IDC_COMPUTER_PICTURE);
        switch (step++) {
        case 0:
            // The keyboard in use, as after any key: buttons show their focus.
            SendMessageW(dialog, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
            before = ClientPixels(picture);
            SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(picture), TRUE);
            return false;
        case 1:
            focused = ClientPixels(picture);
            EXPECT_EQ(GetFocus(), picture);
            SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, IDOK)),
                         TRUE);
            return false;
        default:
            after = ClientPixels(picture);
            GetClientRect(picture, &frameAt);
            press(dialog, IDCANCEL);
            return true;
        }
    });
    SendMessageW(frame_->handle(), WM_COMMAND, ID_SETTINGS, 0);
    ASSERT_TRUE(driver.done());
    ASSERT_TRUE(before && focused && after);
    InflateRect(&frameAt, -2, -2);
    const auto onFrame = [&](int x, int y) {
        const bool across = x >= frameAt.left && x < frameAt.right;
        const bool down = y >= frameAt.top && y < frameAt.bottom;
        return (across && (y == frameAt.top || y == frameAt.bottom - 1)) ||
               (down && (x == frameAt.left || x == frameAt.right - 1));
    };
    int changedOnFrame = 0, changedElsewhere = 0;
    for (int y = 0; y < before->height; ++y)
        for (int x = 0; x < before->width; ++x)
            if (focused->at(x, y) != before->at(x, y))
                ++(onFrame(x, y) ? changedOnFrame : changedElsewhere);
    // A dotted frame: every other pixel of its outline.
    EXPECT_GE(changedOnFrame, (frameAt.right - frameAt.left) * 2 - 4);
    EXPECT_EQ(changedElsewhere, 0);
    EXPECT_EQ(after->rgb, before->rgb) << "the frame stayed after the focus left";
}

struct ClosingKey {
    const char* name;
    WPARAM key;
};

// About and the Result dialog open with OK focused, keep Tab among their own controls, and close
// with Enter, Escape or Space (which presses the focused OK), without a mouse.
TEST_F(DialogKeyboard, AboutAndResultCloseWithTheKeyboard) {
    const ClosingKey keys[] = {{"Enter", VK_RETURN}, {"Escape", VK_ESCAPE}, {"Space", VK_SPACE}};
    const struct {
        const wchar_t* caption;
        std::function<void()> open;
    } dialogs[] = {
        {L"About Karuvo", [&] { SendMessageW(frame_->handle(), WM_COMMAND, ID_APP_ABOUT, 0); }},
        {L"V\u00fdsledek",
         [&] { ShowResult(GetModuleHandleW(nullptr), frame_->handle(), "Rem\u00edza!"); }},
    };
    for (const auto& dialog : dialogs)
        for (const ClosingKey& key : keys) {
            SCOPED_TRACE(std::string(key.name) + " in " +
                         std::string(dialog.caption, dialog.caption + wcslen(dialog.caption)));
            int firstFocus = 0;
            bool tabStayedInside = false, closedByHand = false;
            DialogDriver driver;
            driver.then(dialog.caption, [&](HWND opened) {
                firstFocus = GetDlgCtrlID(GetFocus());
                SendMessageW(opened, WM_NEXTDLGCTL, 0, FALSE); // Tab, as the dialog manager does
                const HWND tabbed = GetFocus();
                tabStayedInside =
                    IsChild(opened, tabbed) && (GetWindowLongW(tabbed, GWL_STYLE) & WS_TABSTOP);
                SendMessageW(opened, WM_NEXTDLGCTL,
                             reinterpret_cast<WPARAM>(GetDlgItem(opened, IDOK)), TRUE);
                PostKey(key.key);
                return true;
            });
            // Only if the key left the dialog open.
            driver.then(dialog.caption, [&](HWND opened) {
                closedByHand = true;
                press(opened, IDOK);
                return true;
            });
            dialog.open();
            EXPECT_EQ(firstFocus, IDOK);
            EXPECT_TRUE(tabStayedInside);
            EXPECT_FALSE(closedByHand) << "the key did not close the dialog";
        }
}

} // namespace
} // namespace karuvo::test
