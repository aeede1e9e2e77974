// The Win32 window with the real interpreter, driven by window messages as the system delivers
// them to a user's clicks and keys: the frame and its sizes, controls, the picture, message boxes
// and the error report, and the close box.

#include "Interpreter.h"
#include "TestSupport.h"
#include "files/Win32Files.h"
#include "ui/win32/Win32Window.h"

#include <atomic>
#include <commctrl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <oleacc.h>
#include <random>
#include <thread>

namespace installer::test {
namespace {

namespace fs = std::filesystem;

class Win32WindowTest : public WindowTest {
  protected:
    HWND handle() const { return window_.handle(); }
    std::optional<Bytes> strVar(const Bytes& name) const {
        for (const auto& [n, value] : interpreter_.variables().strs().entries())
            if (n == name)
                return value;
        return std::nullopt;
    }
    LONG_PTR style() const { return GetWindowLongPtrW(handle(), GWL_STYLE); }
    RECT outer() const {
        RECT bounds{};
        GetWindowRect(handle(), &bounds);
        return bounds;
    }
};

// Buttons ask for the label "next"; the line after it copies the edit box into "typed".
constexpr std::string_view kFormScript = "o 1 \"box,2,10,10,150,21,1,start\"\r\n"
                                         "o 1 \"go,1,10,40,75,25,1,Dal\x9a\xed >\"\r\n"
                                         "a 1 \"go,next\"\r\n"
                                         "a 1 \"box,next\"\r\n"
                                         "s\r\n"
                                         "^next\r\n"
                                         "a 6 \"box,typed\"\r\n"
                                         "s\r\n";

TEST_F(Win32WindowTest, StartsBorderlessAtTheCornerWithItsCaption) {
    wchar_t caption[64] = {};
    GetWindowTextW(handle(), caption, 64);
    EXPECT_STREQ(caption, L"Tarvendi instalacni program v.1.02 beta");
    EXPECT_FALSE(style() & WS_CAPTION);
    const RECT bounds = outer();
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.top, 0);
    EXPECT_EQ(bounds.right, 387);
    EXPECT_EQ(bounds.bottom, 315);
}

// Sizes and places are those of the frame; the client area is what the frame leaves.
TEST_F(Win32WindowTest, SizeAndPlaceAreOuterOnesWithASingleFrame) {
    run("p 1 \"300,290\"\r\np 2 \"120,80\"\r\n");
    EXPECT_TRUE(style() & WS_CAPTION);
    EXPECT_FALSE(style() & WS_THICKFRAME);
    const RECT bounds = outer();
    EXPECT_EQ(bounds.left, 120);
    EXPECT_EQ(bounds.top, 80);
    EXPECT_EQ(bounds.right - bounds.left, 300);
    EXPECT_EQ(bounds.bottom - bounds.top, 290);
    RECT client{};
    GetClientRect(handle(), &client);
    EXPECT_LT(client.bottom, 290);
}

// Zero sizes maximise without a frame; positive ones bring back a normal framed window.
TEST_F(Win32WindowTest, ZeroSizeMaximisesWithoutFrameUntilSizedAgain) {
    run("p 1 \"0,0\"\r\n");
    // The window manager carries out a change of state in its own time.
    EXPECT_TRUE(pumpUntil([&] { return IsZoomed(handle()) != FALSE; }));
    EXPECT_FALSE(style() & WS_CAPTION);
    EXPECT_EQ(window_.windowState(), WindowState::Maximized);
    run("p 1 \"200,150\"\r\n");
    EXPECT_TRUE(pumpUntil([&] { return IsZoomed(handle()) == FALSE; }));
    EXPECT_TRUE(style() & WS_CAPTION);
    EXPECT_EQ(outer().right - outer().left, 200);
}

// Whatever height follows it, a width below 1 leaves the window maximised at the size the system
// gives a maximised window (without a window manager Wine keeps a maximised window's size).
TEST_F(Win32WindowTest, AHeightAfterAWidthBelowOneLeavesTheWindowMaximised) {
    const auto isZoomed = [&] { return IsZoomed(handle()) != FALSE; };
    run("p 1 \"200,150\"\r\np 1 \"0,0\"\r\n");
    ASSERT_TRUE(pumpUntil(isZoomed));
    const RECT maximised = outer();
    for (const char* script : {"p 1 \"200,150\"\r\np 1 \"0,480\"\r\n",
                               "p 1 \"200,150\"\r\na 5 \"w,0,5\"\r\np 1 \"^w,480\"\r\n"}) {
        SCOPED_TRACE(script);
        run(script);
        EXPECT_TRUE(pumpUntil([&] {
            const RECT now = outer();
            return isZoomed() && EqualRect(&now, &maximised);
        })) << "zoomed "
            << isZoomed() << ", outer " << outer().left << "," << outer().top << " to "
            << outer().right << "," << outer().bottom;
        EXPECT_FALSE(style() & WS_CAPTION);
        EXPECT_EQ(window_.windowState(), WindowState::Maximized);
    }
}

// Two overlapping controls bound to labels that note which was clicked; the later one is hidden
// after its click.
constexpr std::string_view kOverlapScript = "p 4 \"str,order,\"\r\n"
                                            "o 1 \"under,2,10,10,100,30,1,\"\r\n"
                                            "o 1 \"over,1,30,15,100,30,1,Over\"\r\n"
                                            "a 1 \"under,under\"\r\n"
                                            "a 1 \"over,over\"\r\n"
                                            "s\r\n"
                                            "^over\r\n"
                                            "a 2 \"order,^order,O\"\r\n"
                                            "o 1 \"over,1,30,15,100,30,0,Over\"\r\n"
                                            "s\r\n"
                                            "^under\r\n"
                                            "a 2 \"order,^order,U\"\r\n";

// A press and release of the left button at a point of the screen, as the mouse gives them.
void clickOnScreen(POINT point) {
    SetCursorPos(point.x, point.y);
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, inputs, sizeof(INPUT));
}

// Where controls overlap the later one lies on top: the system's hit test finds it, it is painted
// over the earlier one, and a real click there reaches it. Hidden, it lets the click through.
TEST_F(Win32WindowTest, TheLaterOfTwoOverlappingControlsLiesOnTop) {
    run(kOverlapScript);
    const POINT inBoth{35, 35};
    POINT onScreen = inBoth;
    ClientToScreen(handle(), &onScreen);
    EXPECT_EQ(ChildWindowFromPointEx(handle(), inBoth, CWP_SKIPINVISIBLE), control("over"));
    EXPECT_EQ(WindowFromPoint(onScreen), control("over"));

    RedrawWindow(handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // The button's face at the same height where only the button lies, and the edit box's inside
    // where only the edit box lies.
    const COLORREF buttonFace = clientPixel(handle(), 115, 35);
    const COLORREF editInside = clientPixel(handle(), 15, 35);
    ASSERT_NE(buttonFace, editInside);
    EXPECT_EQ(clientPixel(handle(), inBoth.x, inBoth.y), buttonFace);

    clickOnScreen(onScreen);
    ASSERT_TRUE(pumpUntil([&] { return strVar("order") == Bytes("O"); }))
        << strVar("order").value_or("?");
    EXPECT_EQ(ChildWindowFromPointEx(handle(), inBoth, CWP_SKIPINVISIBLE), control("under"));
    clickOnScreen(onScreen);
    EXPECT_TRUE(pumpUntil([&] { return strVar("order") == Bytes("OU"); }))
        << strVar("order").value_or("?");
}

// The window comes up focused before the script has made a control; the first control it makes
// takes the focus once the script waits. The window remembers the control that had the focus
// when it was deactivated and gives it back when it gets the focus itself.
TEST_F(Win32WindowTest, FirstControlTakesTheFocusAtStart) {
    SetFocus(handle());
    run("o 1 \"first,2,10,10,100,21,1,\"\r\n"
        "o 1 \"second,1,10,40,75,25,1,Second\"\r\ns\r\n");
    EXPECT_EQ(GetFocus(), control("first"));
    SetFocus(control("second"));
    SendMessageW(handle(), WM_ACTIVATE, WA_INACTIVE, 0);
    SetFocus(handle());
    EXPECT_EQ(GetFocus(), control("second"));
}

// Tab goes from control to control in the order the script made them, whatever lies on top.
TEST_F(Win32WindowTest, TabFollowsTheOrderTheControlsWereMadeIn) {
    run("o 1 \"first,2,10,10,100,21,1,\"\r\n"
        "o 1 \"hidden,1,10,40,75,25,0,Hidden\"\r\n"
        "o 1 \"second,1,10,70,75,25,1,Second\"\r\n"
        "o 1 \"third,1,10,100,75,25,1,Third\"\r\ns\r\n");
    const auto tabTo = [&](const char* expected) {
        MSG tab{GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
        EXPECT_TRUE(window_.handleDialogKeys(tab));
        EXPECT_EQ(GetFocus(), control(expected)) << expected;
    };
    SetFocus(control("first"));
    for (const char* expected : {"second", "third", "first"})
        tabTo(expected);
    // Shift+Tab goes back the same way.
    BYTE keys[256] = {};
    ASSERT_TRUE(GetKeyboardState(keys));
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    for (const char* expected : {"third", "second"})
        tabTo(expected);
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
}

// What a screen reader hears for each control, asked as a reader asks: a button its caption (the
// '&' that marks its key unsaid), an edit box the caption of the label button made just before it,
// else the caption read just before it in the window; the box's value and role stay the system's.
std::wstring accessibleName(HWND control) {
    const std::optional<ReaderView> view = readerViewOf(control);
    if (!view)
        return L"(no object)";
    std::wstring said = view->name.value_or(L"(no name)");
    if (view->role == ROLE_SYSTEM_TEXT && view->value)
        said += L" = " + *view->value;
    return said;
}

TEST_F(Win32WindowTest, ControlsHaveTheNamesAReaderExpects) {
    CoInitialize(nullptr);
    run("o 1 \"folderLabel,1,10,10,100,20,1,&C\xedlov\xe1 slo\x9eka:\"\r\n"
        "o 1 \"folder,2,10,30,150,21,1,C:\\Hry\"\r\n"
        "o 1 \"browse,1,170,30,60,21,1,&Proch\xe1zet\"\r\n"
        "o 1 \"nick,2,10,60,150,21,1,\"\r\n"
        "o 1 \"hiddenLabel,1,10,90,100,20,0,Hidden\"\r\n"
        "o 1 \"code,2,10,110,150,21,1,123\"\r\n"
        "a 1 \"browse,relabel\"\r\n"
        "s\r\n"
        "^relabel\r\n"
        "o 1 \"folderLabel,1,10,10,100,20,1,Kam:\"\r\n"
        "o 1 \"hiddenLabel,1,10,90,100,20,1,K\xf3\x64:\"\r\n"
        "a 1 \"browse,unlabel\"\r\n"
        "a 2 \"step,relabel,led\"\r\n"
        "s\r\n"
        "^unlabel\r\n"
        "a 1 \"folderLabel,unlabel\"\r\n"
        "o 2 \"hiddenLabel\"\r\n"
        "a 2 \"step,unlabel,led\"\r\n"
        "s\r\n");
    struct Case {
        const char* control;
        std::wstring said;
    };
    const auto expect = [&](std::initializer_list<Case> cases) {
        for (const Case& c : cases)
            EXPECT_EQ(accessibleName(control(c.control)), c.said) << c.control;
    };
    const auto pressBrowseUntil = [&](const char* step) {
        SendMessageW(control("browse"), BM_CLICK, 0, 0);
        ASSERT_TRUE(
            pumpUntil([&] { return strVar("step") == Bytes(step) && interpreter_.waiting(); }));
    };
    expect({{"folderLabel", L"C\u00edlov\u00e1 slo\u017eka:"},
            {"folder", L"C\u00edlov\u00e1 slo\u017eka: = C:\\Hry"},
            {"browse", L"Proch\u00e1zet"},
            // An edit box before it ends the label's reach, and a hidden button is no label: the
            // caption read just before the box names it.
            {"nick", L"Proch\u00e1zet = "},
            {"code", L"Proch\u00e1zet = 123"}});
    // A label's new caption renames its box, and so does a button that becomes visible.
    pressBrowseUntil("relabelled");
    expect({{"folder", L"Kam: = C:\\Hry"}, {"code", L"K\u00f3d: = 123"}});
    // Bound to a click, a button is no label any more, though still a caption; deleted, it
    // names nothing.
    pressBrowseUntil("unlabelled");
    expect({{"folder", L"Kam: = C:\\Hry"}, {"code", L"Proch\u00e1zet = 123"}});
    CoUninitialize();
}

// The ways a user presses a control: each resumes the script at the control's label.
struct Press {
    const char* name;
    const char* control;
    void (*send)(HWND control);
};

class PressTest : public Win32WindowTest, public ::testing::WithParamInterface<Press> {};

TEST_P(PressTest, ResumesTheScriptAtTheLabel) {
    run(kFormScript);
    const HWND target = control(GetParam().control);
    SetFocus(target);
    GetParam().send(target);
    ASSERT_TRUE(pumpUntil([&] { return strVar("typed").has_value(); }));
    EXPECT_EQ(strVar("typed"), Bytes("start"));
}

// The dialog manager turns Return on a focused button into a press of that button; a mouse press
// into the edit box counts as its click.
INSTANTIATE_TEST_SUITE_P(
    Win32Window, PressTest,
    ::testing::Values(Press{"ButtonByMouse", "go",
                            [](HWND button) {
                                PostMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
                                PostMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
                            }},
                      Press{"ButtonBySpace", "go",
                            [](HWND button) {
                                PostMessageW(button, WM_KEYDOWN, VK_SPACE, 0);
                                PostMessageW(button, WM_KEYUP, VK_SPACE, LPARAM(0xC0000001));
                            }},
                      Press{"ButtonByReturn", "go",
                            [](HWND button) { PostMessageW(button, WM_KEYDOWN, VK_RETURN, 0); }},
                      Press{"EditBoxByMouse", "box",
                            [](HWND box) {
                                PostMessageW(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
                                PostMessageW(box, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
                            }}),
    [](const auto& info) { return std::string(info.param.name); });

// What the user typed arrives in Windows-1250; a character the code page lacks becomes '?'.
TEST_F(Win32WindowTest, TypedTextReachesTheScriptInWindows1250) {
    run(kFormScript);
    SendMessageW(control("box"), WM_SETTEXT, 0, LPARAM(L"\u010dten\u00ed \u4e2d"));
    PostMessageW(control("go"), BM_CLICK, 0, 0);
    ASSERT_TRUE(pumpUntil([&] { return strVar("typed").has_value(); }));
    EXPECT_EQ(strVar("typed"), Bytes("\xe8ten\xed ?"));
}

TEST_F(Win32WindowTest, TypedCharactersReachTheScript) {
    run(kFormScript);
    SendMessageW(control("box"), WM_SETTEXT, 0, LPARAM(L""));
    for (wchar_t c : std::wstring(L"D:\\Hry"))
        PostMessageW(control("box"), WM_CHAR, c, 1);
    PostMessageW(control("go"), BM_CLICK, 0, 0);
    ASSERT_TRUE(pumpUntil([&] { return strVar("typed").has_value(); }));
    EXPECT_EQ(strVar("typed"), Bytes("D:\\Hry"));
}

// Dispatches every message but the timers' until `condition` holds; false when it still did not
// after `timeoutMs`.
bool pumpUntilWithoutTimers(const std::function<bool()>& condition, DWORD timeoutMs = 2000) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    MSG message;
    while (!condition()) {
        if (GetTickCount64() > end)
            return false;
        if (PeekMessageW(&message, nullptr, 0, WM_TIMER - 1, PM_REMOVE) ||
            PeekMessageW(&message, nullptr, WM_TIMER + 1, 0xFFFFFFFF, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        } else {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT & ~QS_TIMER);
        }
    }
    return true;
}

// A click goes on with the script at once: the system's timer may take 10 ms or more for a tick
// asked for every millisecond, so a click must not wait for one.
TEST_F(Win32WindowTest, AClickGoesOnWithoutWaitingForTheTimer) {
    run(kFormScript);
    SendMessageW(control("go"), BM_CLICK, 0, 0);
    EXPECT_TRUE(pumpUntilWithoutTimers([&] { return strVar("typed").has_value(); }));
}

TEST_F(Win32WindowTest, ButtonShowsItsTextInUnicode) {
    run(kFormScript);
    wchar_t text[32] = {};
    GetWindowTextW(control("go"), text, 32);
    EXPECT_STREQ(text, L"Dal\u0161\u00ed >");
}

// Drawn at once where the script says, and again after the window was painted over.
TEST_F(Win32WindowTest, PictureIsDrawnAndRepaintedAtItsPlace) {
    writeBitmap("red.bmp", 8, 6, RGB(255, 0, 0));
    run("p 3 \"red.bmp,10,20\"\r\n");
    EXPECT_EQ(clientPixel(handle(), 10, 20), RGB(255, 0, 0));
    EXPECT_EQ(clientPixel(handle(), 17, 25), RGB(255, 0, 0));
    EXPECT_EQ(clientPixel(handle(), 18, 20), GetSysColor(COLOR_MENU));
    const HDC dc = GetDC(handle());
    PatBlt(dc, 0, 0, 100, 100, BLACKNESS);
    ReleaseDC(handle(), dc);
    RedrawWindow(handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(clientPixel(handle(), 12, 22), RGB(255, 0, 0));
    EXPECT_EQ(clientPixel(handle(), 5, 5), GetSysColor(COLOR_MENU));
}

// Pictures drawn one after another all stay on the window, also after it grew, until a repaint of
// their part: then only the last one is drawn again.
TEST_F(Win32WindowTest, EarlierPicturesStayUntilTheirPartIsRepainted) {
    writeBitmap("red.bmp", 20, 10, RGB(255, 0, 0));
    writeBitmap("green.bmp", 20, 10, RGB(0, 255, 0));
    writeBitmap("blue.bmp", 20, 10, RGB(0, 0, 255));
    run("p 1 \"500,400\"\r\np 3 \"red.bmp,10,20\"\r\np 3 \"green.bmp,60,70\"\r\n"
        "p 3 \"blue.bmp,110,120\"\r\ns\r\n");
    UpdateWindow(handle()); // whatever the new size left to paint
    EXPECT_EQ(clientPixel(handle(), 10, 20), RGB(255, 0, 0));
    EXPECT_EQ(clientPixel(handle(), 60, 70), RGB(0, 255, 0));
    EXPECT_EQ(clientPixel(handle(), 110, 120), RGB(0, 0, 255));
    RedrawWindow(handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(clientPixel(handle(), 10, 20), GetSysColor(COLOR_MENU));
    EXPECT_EQ(clientPixel(handle(), 60, 70), GetSysColor(COLOR_MENU));
    EXPECT_EQ(clientPixel(handle(), 110, 120), RGB(0, 0, 255));
}

// A picture that does not load gets the application's error report; the script goes on after it.
TEST_F(Win32WindowTest, MissingPictureIsReportedAndTheScriptGoesOn) {
    MessageBoxAnswerer answerer(handle());
    interpreter_.startFromBytes("o 1 \"ok,1,0,0,75,25,1,OK\"\r\n"
                                "p 3 \"missing.bmp,0,0\"\r\np 4 \"str,after,yes\"\r\n");
    ASSERT_TRUE(pumpUntil([&] { return strVar("after").has_value(); }));
    ASSERT_GE(answerer.shown().size(), 1u);
    const auto& report = answerer.shown()[0];
    EXPECT_EQ(report.text, L"Cannot open file \"missing.bmp\"");
    EXPECT_EQ(report.caption, L"installer_win32_tests");
    EXPECT_TRUE(report.showsIcon);
    // The controls take no input meanwhile; the window itself stays enabled, or its close box
    // would not work either.
    EXPECT_FALSE(report.controlsWereEnabled);
    EXPECT_TRUE(report.windowWasEnabled);
}

BOOL CALLBACK countBoxes(HWND candidate, LPARAM count) {
    wchar_t className[16] = {};
    GetClassNameW(candidate, className, 16);
    *reinterpret_cast<int*>(count) += std::wstring(className) == L"#32770";
    return TRUE;
}

// A user who closes the window rather than answer the report ends the program, box and all.
TEST_F(Win32WindowTest, CloseBoxWorksWhileAnErrorReportIsOpen) {
    MessageBoxAnswerer answerer(handle());
    answerer.closeProgramInstead = true;
    const HWND window = handle();
    interpreter_.startFromBytes("p 3 \"missing.bmp,0,0\"\r\ns\r\n");
    ASSERT_TRUE(pumpUntil([&] { return !IsWindow(window); }));
    EXPECT_EQ(answerer.shown().size(), 1u);
    int boxesLeft = 0;
    EnumThreadWindows(GetCurrentThreadId(), countBoxes, LPARAM(&boxesLeft));
    EXPECT_EQ(boxesLeft, 0);
}

// Repaints that keep failing behind an open report wait for it to be answered; a report opened
// inside another's loop would open the next inside its own, until the stack runs out. The
// interpreter itself stops redrawing a picture that failed, so a stand-in fails every repaint.
TEST(Win32WindowEvents, RepaintsFailingBehindAReportWaitUntilItIsAnswered) {
    struct FailingPaints : WindowEvents {
        void onTick() override {}
        void onClick(ControlId) override {}
        // A new text each time: the same one as a report already open would add nothing.
        void onPaint() override {
            if (failing)
                throw PlatformError("Cannot open file \"logo" + std::to_string(++paints) +
                                    ".bmp\"");
        }
        bool failing = true;
        int paints = 0;
    } events;
    Win32Window window(GetModuleHandleW(nullptr));
    window.attach(events);
    window.setTicksNeeded(false);
    window.show(SW_SHOWNORMAL);

    constexpr size_t kReports = 3;
    MessageBoxAnswerer answerer(window.handle());
    answerer.whileShown = [&] {
        if (answerer.shown().size() >= kReports) { // mended: the last report ends the chain
            events.failing = false;
            return;
        }
        for (int i = 0; i < 3; ++i)
            RedrawWindow(window.handle(), nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    };
    RedrawWindow(window.handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    ASSERT_TRUE(pumpUntil([&] { return answerer.shown().size() >= kReports; }));
    for (const auto& shown : answerer.shown())
        EXPECT_EQ(shown.boxesOpen, 1);
}

// A picture that vanished fails the repaint: reported after the paint is over, and not again and
// again while the window stays as it is.
TEST_F(Win32WindowTest, FailedRepaintIsReportedOnceAfterThePaint) {
    writeBitmap("red.bmp", 8, 6, RGB(255, 0, 0));
    run("p 3 \"red.bmp,10,20\"\r\n");
    fs::remove("red.bmp");
    MessageBoxAnswerer answerer(handle());
    RedrawWindow(handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_TRUE(answerer.shown().empty()); // no box inside the paint
    ASSERT_TRUE(pumpUntil([&] { return !answerer.shown().empty(); }));
    EXPECT_EQ(answerer.shown()[0].text, L"Cannot open file \"red.bmp\"");
    ASSERT_TRUE(pumpUntilQuiet(5000));
    EXPECT_EQ(answerer.shown().size(), 1u);
}

// A fault in the script: the line report in a box, then the window closes.
TEST_F(Win32WindowTest, LineFaultIsReportedAndClosesTheWindow) {
    MessageBoxAnswerer answerer(handle());
    interpreter_.startFromBytes("p 4 \"int,a,1\"\r\nj \"nowhere\"\r\n");
    ASSERT_TRUE(pumpUntil([&] { return !IsWindow(handle()); }));
    ASSERT_EQ(answerer.shown().size(), 1u);
    EXPECT_EQ(answerer.shown()[0].text.back(), L'2');
    EXPECT_FALSE(answerer.shown()[0].showsIcon);
}

// The close box ends even a script that never stops running.
TEST_F(Win32WindowTest, CloseBoxEndsAScriptThatLoopsForever) {
    // The copy marks the moment the script is in its endless first tick.
    std::ofstream("marker").put('m');
    interpreter_.startFromBytes("p 6 \"marker,looping\"\r\n^loop\r\ni \"a,a,loop,loop\"\r\n");
    // The first tick never returns of itself: the close arrives from elsewhere, as the user's does.
    const HWND window = handle();
    std::thread user([window] {
        for (int waited = 0; waited < 30000 && !fs::exists("looping"); ++waited)
            Sleep(1);
        PostMessageW(window, WM_CLOSE, 0, 0);
    });
    EXPECT_TRUE(pumpUntil([&] { return !IsWindow(window); }));
    user.join();
    EXPECT_TRUE(window_.isClosed());
}

// The close box while a loop copies a big file: the window goes soon after, and what the copy in
// progress wrote is either the whole file or gone, never half of it.
TEST_F(Win32WindowTest, CloseBoxEndsALoopOfBigCopies) {
    const std::string content(50'000'000, 'b');
    {
        std::ofstream big("big.bin", std::ios::binary);
        big.write(content.data(), std::streamsize(content.size()));
    }
    interpreter_.startFromBytes("x\r\n^l\r\np 6 \"big.bin,out.bin\"\r\nj \"l\"\r\n");
    // The first tick never returns of itself: the user, on a thread of their own, closes the window
    // once the copy has begun.
    const HWND window = handle();
    std::atomic<bool> closeRequested = false;
    std::thread user([&] {
        for (int waited = 0; waited < 30000 && !fs::exists("out.bin"); ++waited)
            Sleep(1);
        closeRequested = PostMessageW(window, WM_CLOSE, 0, 0);
    });
    EXPECT_TRUE(pumpUntil([&] { return !IsWindow(window); }, 60000))
        << (closeRequested ? "still running after the close request" : "the copy never began");
    user.join();
    EXPECT_TRUE(closeRequested);
    if (fs::exists("out.bin")) {
        EXPECT_EQ(fs::file_size("out.bin"), content.size()) << "a half-written copy was left";
        std::ifstream left("out.bin", std::ios::binary);
        EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(left), {}) == content);
    }
}

// Notes whether a window was hidden before it went.
LRESULT CALLBACK noteHiding(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                            DWORD_PTR hidden) {
    const bool hides = (message == WM_WINDOWPOSCHANGING &&
                        (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_HIDEWINDOW)) ||
                       (message == WM_SHOWWINDOW && !wParam);
    if (hides)
        *reinterpret_cast<bool*>(hidden) = true;
    return DefSubclassProc(window, message, wParam, lParam);
}

// The window is destroyed, not hidden first: under Wine without a window manager, hiding a window
// waits two seconds for a manager's answer before the program can end.
TEST_F(Win32WindowTest, ScriptEndCommandClosesTheWindowWithoutHidingItFirst) {
    bool hidden = false;
    SetWindowSubclass(handle(), noteHiding, 1, reinterpret_cast<DWORD_PTR>(&hidden));
    run("p 4 \"int,a,1\"\r\nt\r\np 4 \"int,b,1\"\r\n");
    EXPECT_TRUE(pumpUntil([&] { return !IsWindow(handle()); }));
    EXPECT_FALSE(hidden);
}

} // namespace
} // namespace installer::test
