// The Win32 window under the differential test: Win32Window, Win32Files and the interpreter in this
// process, as installer.exe's wWinMain puts them together, under Wine. Clicks are real input
// (SendInput at a point of the screen), so the system decides which control gets them; typing
// goes to the edit box as characters; message boxes are answered with OK.

#include "Differential.h"
#include "RecordingDriver.h"
#include "../win32/TestSupport.h"
#include "files/Win32Files.h"
#include "text/WideText.h"
#include "ui/win32/Win32Window.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <objbase.h>
#include <sstream>

namespace installer::test {
namespace {

constexpr DWORD kPatienceMs = 10000;
constexpr DWORD kWindowPatienceMs = 5000;
constexpr DWORD kClickPatienceMs = 2000;

// The application's title as the window captions its error reports: the program's file name.
std::wstring programTitle() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::filesystem::path(path).stem().wstring();
}

BOOL CALLBACK noteIfBox(HWND window, LPARAM found) {
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (std::wstring(className) == L"#32770" && IsWindowVisible(window)) {
        *reinterpret_cast<bool*>(found) = true;
        return FALSE;
    }
    return TRUE;
}

bool anyBoxVisible() {
    bool found = false;
    EnumThreadWindows(GetCurrentThreadId(), noteIfBox, LPARAM(&found));
    return found;
}

// Tells when the button's release of a click has been taken from this thread's queue: the click
// has then been handled, whichever window it went to.
class ReleaseWatch {
  public:
    ReleaseWatch() : hook_(SetWindowsHookExW(WH_MOUSE, onMouse, nullptr, GetCurrentThreadId())) {
        active_ = this;
    }
    ~ReleaseWatch() {
        UnhookWindowsHookEx(hook_);
        active_ = nullptr;
    }
    ReleaseWatch(const ReleaseWatch&) = delete;
    ReleaseWatch& operator=(const ReleaseWatch&) = delete;
    bool released() const { return released_; }

  private:
    static LRESULT CALLBACK onMouse(int code, WPARAM message, LPARAM data) {
        if (code == HC_ACTION && active_ && (message == WM_LBUTTONUP || message == WM_NCLBUTTONUP))
            active_->released_ = true;
        return CallNextHookEx(nullptr, code, message, data);
    }
    static inline ReleaseWatch* active_ = nullptr;
    HHOOK hook_;
    bool released_ = false;
};

const char* stateOf(HWND window) {
    if (IsIconic(window))
        return "minimized";
    return IsZoomed(window) ? "maximized" : "normal";
}

class Win32Driver : public WindowDriver {
  public:
    Win32Driver() : answerer_(window_.handle()) {
        interpreter_.setLog(log_);
        window_.attach(witness_);
    }

    void start(Observation& journal) override {
        journal_ = &journal;
        CoInitialize(nullptr); // the accessible objects are handed over through COM
        interpreter_.start();
        window_.show(SW_SHOWNORMAL);
        SetForegroundWindow(window_.handle());
    }

    Settled settle() override {
        RestWatch rest;
        const bool rested = pumpUntil(
            [&] {
                noteBoxes();
                return rest.unchangedAfter(restingState());
            },
            kPatienceMs);
        noteBoxes();
        return settledAs(rested, window_.isClosed(), interpreter_.waiting());
    }

    std::vector<std::string> clickAt(int x, int y) override {
        POINT point{x, y};
        ClientToScreen(window_.handle(), &point);
        SetCursorPos(point.x, point.y);
        ReleaseWatch watch;
        INPUT press[2] = {};
        press[0].type = press[1].type = INPUT_MOUSE;
        press[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        press[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(2, press, sizeof(INPUT));
        // A point off the window reaches no window of this thread; the wait then just ends.
        (void)pumpUntil([&] { return watch.released(); }, kClickPatienceMs);
        return witness_.takeClicked();
    }

    std::pair<int, int> centreOf(const std::string& control) override {
        const ControlId id = interpreter_.controls().controlNamed(control);
        if (id == kNoControl || !IsWindowVisible(window_.controlHandle(id)))
            return {-1, -1};
        const RECT bounds = clientBounds(window_.controlHandle(id));
        return {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
    }

    void type(const std::string& control, const std::string& text) override {
        const ControlId id = interpreter_.controls().controlNamed(control);
        if (id == kNoControl)
            return;
        const HWND edit = window_.controlHandle(id);
        SendMessageW(edit, EM_SETSEL, 0, -1);
        SendMessageW(edit, WM_CHAR, VK_BACK, 1);
        for (const wchar_t character : wideText(text))
            SendMessageW(edit, WM_CHAR, WPARAM(character), 1);
    }

    std::string windowLine(const std::string& expected) override {
        std::string line = currentWindowLine();
        if (expected.empty())
            return line;
        // Not there in time: the line as it stands shows the difference.
        (void)pumpUntil(
            [&] {
                line = currentWindowLine();
                return line == expected;
            },
            kWindowPatienceMs);
        return line;
    }

    std::vector<std::string> controlLines() override {
        std::vector<std::string> lines;
        for (const auto& [id, name] : witness_.liveControls()) {
            const HWND control = window_.controlHandle(id);
            const RECT bounds = clientBounds(control);
            wchar_t className[16] = {};
            GetClassNameW(control, className, 16);
            lines.push_back(controlLine(name, _wcsicmp(className, L"Edit") == 0,
                                        IsWindowVisible(control), bounds.left, bounds.top,
                                        bounds.right - bounds.left, bounds.bottom - bounds.top,
                                        window_.text(id), saidOf(control)));
        }
        return lines;
    }

    // What the control's accessible object tells a screen reader it is called.
    static std::string saidOf(HWND control) {
        const std::optional<ReaderView> view = readerViewOf(control);
        if (!view)
            return "(none)";
        return scriptText(view->name.value_or(L""));
    }

    std::string standardError() const override { return log_.str(); }
    Interpreter& interpreter() override { return interpreter_; }

  private:
    RECT clientBounds(HWND control) const {
        RECT bounds{};
        GetWindowRect(control, &bounds);
        MapWindowPoints(nullptr, window_.handle(), reinterpret_cast<POINT*>(&bounds), 2);
        return bounds;
    }

    // Empty while the script may still do something; otherwise a summary of where it rests.
    std::string restingState() {
        if (window_.isClosed())
            return "closed";
        const bool resting = !interpreter_.failed() && !interpreter_.faultReported() &&
                             (interpreter_.waiting() || interpreter_.atEnd());
        if (anyBoxVisible() || !resting)
            return {};
        return interpreter_.waiting() ? "waiting" : "ended";
    }

    void noteBoxes() {
        for (; boxesNoted_ < answerer_.shown().size(); ++boxesNoted_) {
            const auto& box = answerer_.shown()[boxesNoted_];
            if (!box.showsIcon)
                journal_->addReport(scriptText(box.caption), scriptText(box.text));
            else
                journal_->addErrorReport(box.caption == programTitle() ? "{application}"
                                                                       : scriptText(box.caption),
                                         scriptText(box.text));
        }
    }

    std::string currentWindowLine() const {
        const HWND handle = window_.handle();
        RECT outer{};
        GetWindowRect(handle, &outer);
        const bool framed = (GetWindowLongPtrW(handle, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
        return installer::test::windowLine(!framed, stateOf(handle), outer.left, outer.top,
                                           outer.right - outer.left, outer.bottom - outer.top);
    }

    Win32Window window_{GetModuleHandleW(nullptr)};
    Win32Files files_;
    Interpreter interpreter_{window_, files_};
    ClickWitness witness_{interpreter_};
    MessageBoxAnswerer answerer_;
    StringSink log_;
    Observation* journal_ = nullptr;
    size_t boxesNoted_ = 0;
};

} // namespace

std::unique_ptr<WindowDriver> makeRealDriver() {
    return std::make_unique<Win32Driver>();
}

std::filesystem::path systemLocalName(const std::string& scriptName) {
    return localFileName(scriptName);
}

std::unique_ptr<WindowDriver> makeRecordingDriver() {
    return std::make_unique<RecordingDriver>(std::make_unique<Win32Files>(), systemLocalName);
}

const char* realWindowName() {
    return "win32";
}

} // namespace installer::test

// The common controls as installer.exe initialises them.
int main(int argc, char* argv[]) {
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
