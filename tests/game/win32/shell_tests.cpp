// The Win32 shell in this process: frame, view, timer, accelerators and dialogs, driven by the
// window messages a user's input becomes, with the settings in a registry key of the test's own.
#include "TestSupport.h"
#include "play/TimeSeededRandom.h"
#include "ui/win32/MainFrame.h"
#include "ui/win32/RegistrySettingsStore.h"
#include "ui/win32/Win32Pictures.h"
#include "ui/win32/resource.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace karuvo::test {
namespace {

constexpr const wchar_t* kTestKey = L"Software\\Karuvo by Vandrel\\KaruvoShellTest";

const LANGID kCzech = MAKELANGID(LANG_CZECH, SUBLANG_DEFAULT);

// The texts as the game was written; Karuvo.exe in other languages is tested below.
class Shell : public FrameTest {
  protected:
    Shell() : FrameTest(kTestKey) {}
    void SetUp() override {
        FrameTest::SetUp();
        // A short delay, so that turns resolve within the test's patience.
        store_.writeInt("Game", "Speed", 300);
    }
    // The colour on the screen at a point of the view, once pending paints are done.
    COLORREF pixel(POINT at) {
        UpdateWindow(view());
        const HDC dc = GetDC(view());
        const COLORREF colour = GetPixel(dc, at.x, at.y);
        ReleaseDC(view(), dc);
        return colour;
    }
    std::wstring statusText(int pane) {
        wchar_t text[128] = {};
        SendMessageW(frame_->statusBar(), SB_GETTEXTW, WPARAM(pane),
                     reinterpret_cast<LPARAM>(text));
        return text;
    }
};

std::wstring menuText(HMENU menu, UINT position) {
    wchar_t text[64] = {};
    GetMenuStringW(menu, position, text, 64, MF_BYPOSITION);
    return text;
}

// A fixed 740 by 640 frame captioned Karuvo, with its menus, the idle prompt and the menu
// prompts in the status bar, and the board's backs drawn with the window colour between them.
TEST_F(Shell, FrameShowsMenuStatusBarAndBoard) {
    start();
    RECT outer{};
    GetWindowRect(frame_->handle(), &outer);
    EXPECT_EQ(outer.right - outer.left, 740);
    EXPECT_EQ(outer.bottom - outer.top, 640);
    const LONG_PTR style = GetWindowLongPtrW(frame_->handle(), GWL_STYLE);
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MAXIMIZEBOX));
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_EQ(textOf(frame_->handle()), L"Karuvo");

    const HMENU menu = GetMenu(frame_->handle());
    EXPECT_EQ(menuText(menu, 0), L"&Hra");
    EXPECT_EQ(menuText(menu, 1), L"&Zobrazit");
    EXPECT_EQ(menuText(menu, 2), L"&Help");
    EXPECT_EQ(menuText(GetSubMenu(menu, 0), 0), L"&Nov\u00e1 hra\tCtrl+N");

    EXPECT_EQ(statusText(0), L"OK");
    SendMessageW(frame_->handle(), WM_MENUSELECT, MAKEWPARAM(ID_SETTINGS, MF_STRING),
                 reinterpret_cast<LPARAM>(GetSubMenu(menu, 0)));
    EXPECT_EQ(statusText(0), L"Nastaven\u00ed programu");
    SendMessageW(frame_->handle(), WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ(statusText(0), L"OK");

    // The view ends where the status bar begins; hidden, the bar leaves the view its room.
    RECT viewBounds{}, barBounds{};
    GetWindowRect(view(), &viewBounds);
    GetWindowRect(frame_->statusBar(), &barBounds);
    EXPECT_GT(barBounds.bottom, barBounds.top);
    EXPECT_EQ(viewBounds.bottom, barBounds.top);
    SendMessageW(frame_->handle(), WM_COMMAND, ID_VIEW_STATUS_BAR, 0);
    EXPECT_FALSE(IsWindowVisible(frame_->statusBar()));
    EXPECT_EQ(GetMenuState(menu, ID_VIEW_STATUS_BAR, MF_BYCOMMAND) & MF_CHECKED, 0u);
    RECT grown{};
    GetWindowRect(view(), &grown);
    EXPECT_EQ(grown.bottom, barBounds.bottom);
    EXPECT_EQ(grown.top, viewBounds.top); // the board stays where it was
    SendMessageW(frame_->handle(), WM_COMMAND, ID_VIEW_STATUS_BAR, 0);
    EXPECT_TRUE(IsWindowVisible(frame_->statusBar()));
    EXPECT_NE(GetMenuState(menu, ID_VIEW_STATUS_BAR, MF_BYCOMMAND) & MF_CHECKED, 0u);

    const COLORREF window = GetSysColor(COLOR_WINDOW);
    EXPECT_NE(pixel(centreOf({0, 0})), window);
    EXPECT_EQ(pixel(POINT{20 + kCardSize, 40}), window); // the gap between two cards
}

// Two clicks turn a pair face up; once the delay has run out it scores and leaves the board,
// which shows the window colour there. A miss turns the cards back and passes the turn.
TEST_F(Shell, ClicksTurnCardsAndTheTimerResolvesTheTurn) {
    start();
    const auto pairs = pairsOn(game().GetBoard());
    const auto [first, second] = pairs.begin()->second;
    const COLORREF back = pixel(centreOf(first));
    click(first);
    EXPECT_EQ(game().Turned(), 1);
    EXPECT_NE(pixel(centreOf(first)), back); // the face shows
    click(second);
    EXPECT_TRUE(game().IsWaiting());
    ASSERT_TRUE(pumpUntil([&] { return !game().IsWaiting(); }));
    EXPECT_EQ(game().Score(0), 1);
    EXPECT_EQ(game().Player(), 0);
    EXPECT_EQ(pixel(centreOf(first)), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(pixel(centreOf(second)), GetSysColor(COLOR_WINDOW));

    const auto rest = pairsOn(game().GetBoard());
    const CellPos missA = rest.begin()->second.first;
    click(missA);
    click(std::next(rest.begin())->second.first);
    ASSERT_TRUE(pumpUntil([&] { return !game().IsWaiting(); }));
    EXPECT_EQ(game().Player(), 1);
    EXPECT_EQ(pixel(centreOf(missA)), back);
}

// The keys move the focus frame over the board and turn the card in it, as a click would.
TEST_F(Shell, KeysMoveTheFrameAndTurnTheCard) {
    start();
    for (WPARAM key : {WPARAM(VK_RIGHT), WPARAM(VK_DOWN), WPARAM(VK_DOWN), WPARAM(VK_LEFT)})
        SendMessageW(view(), WM_KEYDOWN, key, 0);
    EXPECT_EQ(game().Focus(), (CellPos{0, 2}));
    EXPECT_TRUE(game().IsFocusShown());
    SendMessageW(view(), WM_KEYDOWN, VK_END, 0);
    SendMessageW(view(), WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(game().Turned(), 1);
    EXPECT_EQ(game().Pick(0), (CellPos{7, 2}));
    click(CellPos{0, 0}); // the mouse hides the frame
    EXPECT_FALSE(game().IsFocusShown());
}

// Ctrl+N is the frame's accelerator for New Game: the pair taken is back, the scores are 0.
TEST_F(Shell, CtrlNStartsANewGame) {
    start();
    const auto [first, second] = pairsOn(game().GetBoard()).begin()->second;
    click(first);
    click(second);
    ASSERT_TRUE(pumpUntil([&] { return !game().IsWaiting(); }));
    ASSERT_EQ(game().Score(0), 1);

    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    MSG message{view(), WM_KEYDOWN, 'N', 0, 0, {}};
    EXPECT_TRUE(frame_->translateAccelerator(message));
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    pumpUntil([] { return false; }, 50); // the command is posted as WM_COMMAND
    EXPECT_EQ(game().Score(0), 0);
    EXPECT_EQ(pairsOn(game().GetBoard()).size(), size_t(kPairs));
}

// The texts follow the user's language: Czech as the game was written, English (from the Linux
// build's translation) under any other: the menus, their prompts and the texts the game makes.
TEST_F(Shell, TextsFollowTheUsersLanguage) {
    const struct {
        LANGID language;
        const wchar_t* gameMenu;
        const wchar_t* newGame;
        const wchar_t* settingsPrompt;
        const char* firstPlayer;
    } cases[] = {
        {kCzech, L"&Hra", L"&Nov\u00e1 hra\tCtrl+N", L"Nastaven\u00ed programu",
         "Hr\xc3\xa1\xc4\x8d 1"},
        {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), L"&Game", L"&New Game\tCtrl+N",
         L"Changes the game's settings", "Player 1"},
        {MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), L"&Game", L"&New Game\tCtrl+N",
         L"Changes the game's settings", "Player 1"},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.language);
        useLanguage(expected.language);
        start();
        const HMENU menu = GetMenu(frame_->handle());
        EXPECT_EQ(menuText(menu, 0), expected.gameMenu);
        EXPECT_EQ(menuText(GetSubMenu(menu, 0), 0), expected.newGame);
        SendMessageW(frame_->handle(), WM_MENUSELECT, MAKEWPARAM(ID_SETTINGS, MF_STRING),
                     reinterpret_cast<LPARAM>(GetSubMenu(menu, 0)));
        EXPECT_EQ(statusText(0), expected.settingsPrompt);
        EXPECT_EQ(game().ShownName(0), expected.firstPlayer);
        EXPECT_EQ(game().Name(0), "Hr\xc3\xa1\xc4\x8d 1")
            << "the stored default is the same in every language";
        stop();
        // Each language starts from a store of its own.
        RegDeleteTreeW(HKEY_CURRENT_USER, kTestKey);
    }
}

// Settings: opens with the game's values; the arrows step by 100; an out-of-range delay is
// refused with its message and the field selected; OK then applies names, the delay rounded
// down and the clicked pictures. Cancel changes nothing.
TEST_F(Shell, SettingsDialogRoundTrip) {
    start();
    std::wstring opened[4];
    std::wstring refusal;
    bool speedFocused = false;
    DialogDriver driver;
    driver.then(L"Nastaven\u00ed", [&](HWND dialog) {
        const int fields[] = {IDC_FACE_SHEET, IDC_NAME1, IDC_NAME2, IDC_SPEED};
        for (int i = 0; i < 4; ++i)
            opened[i] = textOf(GetDlgItem(dialog, fields[i]));
        SetDlgItemTextW(dialog, IDC_NAME1, L"\u017dofie");
        SetDlgItemTextW(dialog, IDC_NAME2, L"Ota");
        // The computer picture lies right of the name fields, scaled with the dialog's font.
        RECT base{0, 0, 4, 8};
        MapDialogRect(dialog, &base);
        const int computerX = 180 * base.right / 6 + 18, y = 110 * base.bottom / 13 + 18;
        const auto clickAt = [dialog](int x, int clickY) {
            SendMessageW(ChildWindowFromPoint(dialog, POINT{x, clickY}), BM_CLICK, 0, 0);
        };
        clickAt(computerX, y);
        // The stars beside it step the level: from 2, two clicks give 3, then 1.
        const int levelX = 220 * base.right / 6 + 18;
        for (int click = 0; click < 2; ++click)
            clickAt(levelX, y);
        SetDlgItemTextW(dialog, IDC_SPEED, L"499");
        press(dialog, IDOK);
        return true;
    });
    driver.then(L"Karuvo", [&](HWND box) {
        refusal = textOf(GetDlgItem(box, 0xFFFF));
        press(box, IDOK);
        return true;
    });
    driver.then(L"Nastaven\u00ed", [&](HWND dialog) {
        speedFocused = GetFocus() == GetDlgItem(dialog, IDC_SPEED);
        SetDlgItemTextW(dialog, IDC_SPEED, L"2050");
        press(dialog, IDOK);
        return true;
    });
    SendMessageW(frame_->handle(), WM_COMMAND, ID_SETTINGS, 0);
    EXPECT_TRUE(driver.done());

    EXPECT_EQ(opened[0], L"cisla.bmp");
    EXPECT_EQ(opened[1], L"Hr\u00e1\u010d 1");
    EXPECT_EQ(opened[2], L"Hr\u00e1\u010d 2");
    EXPECT_EQ(opened[3], L"300"); // a stored delay outside the range shows as it is
    EXPECT_EQ(refusal, L"Please enter an integer between 500 and 9999.");
    EXPECT_TRUE(speedFocused);
    EXPECT_EQ(game().Name(0), "\xC5\xBD"
                              "ofie");
    EXPECT_EQ(game().Name(1), "Ota");
    EXPECT_EQ(game().Speed(), 2000);
    EXPECT_TRUE(game().IsComputer());

    std::wstring afterArrow;
    driver.then(L"Nastaven\u00ed", [&](HWND dialog) {
        SendDlgItemMessageW(dialog, IDC_SPEED, WM_KEYDOWN, VK_UP, 0);
        afterArrow = textOf(GetDlgItem(dialog, IDC_SPEED));
        SetDlgItemTextW(dialog, IDC_NAME1, L"Nikdo");
        press(dialog, IDCANCEL);
        return true;
    });
    SendMessageW(frame_->handle(), WM_COMMAND, ID_SETTINGS, 0);
    EXPECT_EQ(afterArrow, L"2100");
    EXPECT_EQ(game().Name(0), "\xC5\xBD"
                              "ofie");
}

// A child's bounds in its dialog's client coordinates.
RECT boundsIn(HWND dialog, int id) {
    RECT bounds{};
    GetWindowRect(GetDlgItem(dialog, id), &bounds);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

// The largest delay can be typed, not only reached with the arrows: the field does not scroll, so
// it must be wide enough for four digits in the dialog's font; its label shows whole on one line;
// the row stays clear of the buttons.
TEST_F(Shell, SettingsDelayRowFitsTheDialogFont) {
    start();
    std::wstring typed;
    int labelTextWidth = 0, labelWidth = 0;
    RECT label{}, field{}, arrows{}, ok{};
    DialogDriver driver;
    driver.then(L"Nastaven\u00ed", [&](HWND dialog) {
        const HWND speed = GetDlgItem(dialog, IDC_SPEED);
        SetWindowTextW(speed, L"");
        SetFocus(speed);
        for (wchar_t digit : std::wstring(L"9999"))
            SendMessageW(speed, WM_CHAR, digit, 0);
        typed = textOf(speed);

        const HWND labelWindow = GetDlgItem(dialog, IDC_SPEED_LABEL);
        const HDC dc = GetDC(labelWindow);
        const HGDIOBJ previous =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(labelWindow, WM_GETFONT, 0, 0)));
        SIZE extent{};
        const std::wstring text = textOf(labelWindow);
        GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &extent);
        SelectObject(dc, previous);
        ReleaseDC(labelWindow, dc);
        RECT client{};
        GetClientRect(labelWindow, &client);
        labelTextWidth = extent.cx;
        labelWidth = client.right;
        label = boundsIn(dialog, IDC_SPEED_LABEL);
        field = boundsIn(dialog, IDC_SPEED);
        arrows = boundsIn(dialog, IDC_SPEED_ARROWS);
        ok = boundsIn(dialog, IDOK);
        press(dialog, IDCANCEL);
        return true;
    });
    SendMessageW(frame_->handle(), WM_COMMAND, ID_SETTINGS, 0);
    ASSERT_TRUE(driver.done());
    EXPECT_EQ(typed, L"9999");
    EXPECT_LE(labelTextWidth, labelWidth);
    EXPECT_LE(label.right, field.left);
    EXPECT_LE(field.right, arrows.left);
    EXPECT_LE(arrows.right, ok.left);
}

// The turn timer keeps running while a modal dialog is open: the turn resolves behind it.
TEST_F(Shell, TurnResolvesWhileTheAboutBoxIsOpen) {
    start();
    const auto pairs = pairsOn(game().GetBoard());
    click(pairs.begin()->second.first);
    click(std::next(pairs.begin())->second.first);
    ASSERT_TRUE(game().IsWaiting());
    bool resolvedBehindBox = false;
    DialogDriver driver;
    driver.then(L"About Karuvo", [&](HWND box) {
        if (game().IsWaiting())
            return false; // look again on the next tick
        resolvedBehindBox = true;
        press(box, IDOK);
        return true;
    });
    SendMessageW(frame_->handle(), WM_COMMAND, ID_APP_ABOUT, 0);
    EXPECT_TRUE(resolvedBehindBox);
    EXPECT_EQ(game().Player(), 1);
}

// Against the computer: player 1 misses on purpose until one pair is left, the computer plays
// its turns on the timer, and the game ends with the result dialog and a fresh board.
TEST_F(Shell, WholeGameAgainstTheComputerEndsWithTheResult) {
    RegistrySettingsStore(kTestKey).writeInt("Game", "Speed", 0);
    start();
    Settings computer = game().CurrentSettings();
    computer.computer = true;
    game().ApplySettings(computer);

    std::wstring result;
    std::wstring greeting;
    DialogDriver driver;
    driver.then(L"V\u00fdsledek", [&](HWND dialog) {
        result = textOf(GetDlgItem(dialog, IDC_RESULT_TEXT));
        greeting = textOf(GetDlgItem(dialog, IDC_GREETING));
        press(dialog, IDOK);
        return true;
    });
    const bool ended = pumpUntil(
        [&] {
            if (driver.done())
                return true;
            if (game().Player() == 0 && game().Turned() == 0) {
                const auto pairs = pairsOn(game().GetBoard());
                if (pairs.size() == 1) {
                    click(pairs.begin()->second.first);
                    click(pairs.begin()->second.second);
                } else {
                    click(pairs.begin()->second.first);
                    click(std::next(pairs.begin())->second.first);
                }
            }
            return false;
        },
        60000);
    ASSERT_TRUE(ended);
    EXPECT_EQ(greeting, L"GRATULACE");
    EXPECT_TRUE(result.rfind(L"V\u00edt\u011bz\u00ed ", 0) == 0 || result == L"Rem\u00edza!")
        << "result: " << std::string(result.begin(), result.end());
    EXPECT_EQ(game().Score(0) + game().Score(1), 0);
    EXPECT_EQ(game().Player(), 0);
}

} // namespace
} // namespace karuvo::test
