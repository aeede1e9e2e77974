/*
 * Drives the program's windows from the thread that runs the test, so both share one message
 * queue. A test waits in pumpUntil, which lends dispatchPending to the shared pump. Dialog steps
 * hang on a thread timer that ticks while some loop dispatches messages, the test's own or a modal
 * dialog's, and reach their driver through activeDriver. FrameTest adds the frame's life: settings
 * emptied, frame made, then frame and queue cleared.
 */
#include "TestSupport.h"

#include "win32/MessagePump.h"

#include <cstdint>

namespace karuvo::test {

namespace {

// A thread timer's callback carries no pointer of the caller's, so the driver is found here. Keep
// one alive at a time: a second takes over the ticks, and the end of either clears this.
DialogDriver* activeDriver = nullptr;

void dispatchPending() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT)
            continue; // the window under test ended; the test goes on
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

struct DialogSearch {
    DWORD process;
    std::wstring caption;
    HWND found = nullptr;
};

BOOL CALLBACK matchDialog(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<DialogSearch*>(parameter);
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // The caption comes last because asking for it may wait on a window that does not answer.
    if (process == search.process && std::wstring(className) == L"#32770" &&
        IsWindowVisible(window) && textOf(window) == search.caption) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

bool pumpUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    return testsupport::win32::pumpUntil(condition, timeoutMs, dispatchPending);
}

std::wstring textOf(HWND window) {
    // Zeroed, so a window silent for 2 seconds reads as empty; longer texts are cut to 511
    // characters.
    wchar_t text[512] = {};
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_BLOCK, 2000,
                        &ignored);
    return text;
}

DialogDriver::DialogDriver(DWORD process)
    : process_(process), timer_(SetTimer(nullptr, 0, 20, onTimer)) {
    activeDriver = this;
}

DialogDriver::~DialogDriver() {
    KillTimer(nullptr, timer_);
    activeDriver = nullptr;
}

void DialogDriver::then(const std::wstring& caption, Step step) {
    steps_.push_back({caption, std::move(step)});
}

void CALLBACK DialogDriver::onTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (activeDriver)
        activeDriver->tick();
}

// A step may open a loop of its own (a message box); the timer must not run the next one inside.
void DialogDriver::tick() {
    if (running_ || steps_.empty())
        return;
    DialogSearch search{process_, steps_.front().caption};
    EnumWindows(matchDialog, reinterpret_cast<LPARAM>(&search));
    if (!search.found)
        return;
    running_ = true;
    const Step step = steps_.front().step;
    // The step may queue more with then(): those go to the back, so the front is still this one.
    if (step(search.found))
        steps_.pop_front();
    running_ = false;
}

// Posted, not sent: the step returns before the click is handled, so a message box the click opens
// does not hold running_ and block the next step.
void press(HWND dialog, int buttonId) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, buttonId)));
}

void useLanguage(LANGID language) {
    SetThreadUILanguage(language);
    SetThreadLocale(MAKELCID(language, SORT_DEFAULT));
}

std::map<int, std::pair<CellPos, CellPos>> pairsOn(const Board& board) {
    std::map<int, std::pair<CellPos, CellPos>> pairs;
    std::map<int, int> seen;
    for (std::uint8_t row = 0; row < kBoardCells; ++row)
        for (std::uint8_t column = 0; column < kBoardCells; ++column) {
            const int id = board.Cell(column, row);
            // With id 5 at column 2, row 0 and column 1, row 3, the count is 0 at the former,
            // which becomes first, and 1 at the latter, which becomes second.
            if (id != kRemovedCard)
                (seen[id]++ == 0 ? pairs[id].first : pairs[id].second) = CellPos{column, row};
        }
    return pairs;
}

POINT centreOf(CellPos cell) {
    const Point topLeft = CardTopLeft(cell.column, cell.row);
    return {topLeft.x + kCardSize / 2, topLeft.y + kCardSize / 2};
}

void FrameTest::SetUp() {
    useLanguage(MAKELANGID(LANG_CZECH, SUBLANG_DEFAULT));
    RegDeleteTreeW(HKEY_CURRENT_USER, settingsKey_);
}

void FrameTest::TearDown() {
    stop();
    RegDeleteTreeW(HKEY_CURRENT_USER, settingsKey_);
}

void FrameTest::start() {
    frame_ = std::make_unique<MainFrame>(GetModuleHandleW(nullptr), store_, random_, pictures_);
    frame_->show(SW_SHOWNORMAL);
}

void FrameTest::stop() {
    // Before the drain, since the frame's end posts the WM_QUIT to be taken.
    frame_.reset();
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
}

void FrameTest::click(CellPos cell) {
    const POINT at = centreOf(cell);
    SendMessageW(view(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    SendMessageW(view(), WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

} // namespace karuvo::test
