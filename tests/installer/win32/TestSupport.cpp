/*
 * Lets a test drive windows on its own thread, where window messages move only while something
 * pumps them. The waits pump the queue, and a thread timer that fires in them or inside a message
 * box's own loop looks for new boxes, records what they show, then presses OK or closes the
 * program's window. Timer callbacks carry no object pointer, so they reach the answerer through a
 * file-wide one. The fixture enters a temporary folder before it shows the window and leaves it
 * before deleting it.
 */
#include "TestSupport.h"

#include "win32/MessagePump.h"

#include <cstdint>
#include <fstream>
#include <oleacc.h>
#include <optional>
#include <random>

namespace installer::test {

namespace {

// Set by the constructor and cleared by the destructor, so only one answerer may exist at a time.
MessageBoxAnswerer* activeAnswerer = nullptr;

void dispatchPending() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT)
            continue; // the window under test ended; the test goes on
        // Thread messages, such as the answerer's timer ticks, have no window and go straight to
        // DispatchMessageW, which calls the timer's callback.
        HWND topLevel = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
        // A message handled here has already been dispatched, so passing it on would deliver it
        // twice.
        if (topLevel && IsDialogMessageW(topLevel, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

std::wstring windowText(HWND window) {
    // One character more for the terminating null, which the returned count leaves out: "OK" takes
    // a buffer of 3 and is cut back to 2.
    std::wstring text(size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return text;
}

} // namespace

bool pumpUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    return testsupport::win32::pumpUntil(condition, timeoutMs, dispatchPending);
}

bool pumpUntilQuiet(DWORD timeoutMs) {
    return testsupport::win32::pumpUntilQuiet(timeoutMs, dispatchPending);
}

MessageBoxAnswerer::MessageBoxAnswerer(HWND programWindow)
    : programWindow_(programWindow), timer_(SetTimer(nullptr, 0, 20, onTimer)) {
    activeAnswerer = this;
}

MessageBoxAnswerer::~MessageBoxAnswerer() {
    KillTimer(nullptr, timer_);
    activeAnswerer = nullptr;
}

void CALLBACK MessageBoxAnswerer::onTimer(HWND, UINT, UINT_PTR, DWORD) {
    // KillTimer leaves ticks already queued, so one may arrive after the answerer is gone.
    if (activeAnswerer)
        EnumThreadWindows(GetCurrentThreadId(), answerIfBox, 0);
}

// A message box is a dialog (class #32770) whose text sits in the static control 0xFFFF; its icon,
// if any, in a visible icon static.
static BOOL CALLBACK findIcon(HWND child, LPARAM found) {
    // The static type is a number in the low bits, not a flag, so it is masked out and compared
    // whole.
    const bool isIcon = (GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
    if (isIcon && IsWindowVisible(child) && SendMessageW(child, STM_GETICON, 0, 0)) {
        *reinterpret_cast<bool*>(found) = true;
        return FALSE;
    }
    return TRUE;
}

static bool isVisibleBox(HWND window) {
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    return std::wstring(className) == L"#32770" && IsWindowVisible(window);
}

static BOOL CALLBACK countBox(HWND window, LPARAM count) {
    *reinterpret_cast<int*>(count) += isVisibleBox(window);
    return TRUE;
}

static BOOL CALLBACK findEnabled(HWND child, LPARAM found) {
    // This reads the child's own state; a disabled parent does not change it.
    if (IsWindowEnabled(child)) {
        *reinterpret_cast<bool*>(found) = true;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK MessageBoxAnswerer::answerIfBox(HWND window, LPARAM) {
    MessageBoxAnswerer& self = *activeAnswerer;
    // Marked on the box itself: a closed box's handle may come back for the next one.
    if (!isVisibleBox(window) || GetPropW(window, L"answered"))
        return TRUE;
    // Marked before whileShown runs: if that pumps messages, a nested tick must not record this
    // box again.
    SetPropW(window, L"answered", HANDLE(1));
    Shown shown;
    shown.caption = windowText(window);
    shown.text = windowText(GetDlgItem(window, 0xFFFF));
    EnumChildWindows(window, findIcon, LPARAM(&shown.showsIcon));
    shown.windowWasEnabled = IsWindowEnabled(self.programWindow_);
    EnumChildWindows(self.programWindow_, findEnabled, LPARAM(&shown.controlsWereEnabled));
    // Counts this box too, so 1 means it stands alone; answered boxes are hidden and drop out.
    EnumThreadWindows(GetCurrentThreadId(), countBox, LPARAM(&shown.boxesOpen));
    self.shown_.push_back(shown);
    if (self.whileShown)
        self.whileShown();
    // The box stays open but marked, so later ticks pass over it and WM_CLOSE is posted once per
    // box.
    if (self.closeProgramInstead) {
        PostMessageW(self.programWindow_, WM_CLOSE, 0, 0);
        return TRUE;
    }
    PostMessageW(window, WM_COMMAND, IDOK, 0);
    ShowWindow(window, SW_HIDE); // answered: not seen again before it closes
    return TRUE;
}

void writeBitmap(const std::filesystem::path& file, int width, int height, COLORREF colour,
                 std::optional<COLORREF> checkered) {
    // Rows are padded to a multiple of 4 bytes: a width of 5 gives 15 + 3 = 18, rounded down to
    // 16.
    const int rowBytes = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER header{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    info.biSizeImage = DWORD(rowBytes * height);
    header.bfType = 0x4D42; // "BM"
    header.bfOffBits = sizeof header + sizeof info;
    header.bfSize = header.bfOffBits + info.biSizeImage;
    std::string pixels(info.biSizeImage, '\0');
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            char* pixel = &pixels[size_t(y * rowBytes + x * 3)];
            // Squares with an odd x + y take the second colour, so (0,0), the bottom left pixel,
            // keeps `colour`.
            const COLORREF shown = checkered && (x + y) % 2 ? *checkered : colour;
            pixel[0] = char(GetBValue(shown));
            pixel[1] = char(GetGValue(shown));
            pixel[2] = char(GetRValue(shown));
        }
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(&info), sizeof info);
    out.write(pixels.data(), std::streamsize(pixels.size()));
}

COLORREF clientPixel(HWND window, int x, int y) {
    const HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}

namespace {

// A text the object hands over as a BSTR, or nothing when it has none; the BSTR is freed here.
template <typename Ask> std::optional<std::wstring> askText(Ask ask) {
    BSTR text = nullptr;
    std::optional<std::wstring> answer;
    // S_FALSE also counts as success in COM but means there is no text, hence the exact test. An
    // empty BSTR still gives an empty string, not nothing.
    if (ask(&text) == S_OK && text)
        answer.emplace(text, SysStringLen(text));
    SysFreeString(text);
    return answer;
}

} // namespace

std::optional<ReaderView> readerViewOf(HWND control) {
    void* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                          &object)))
        return std::nullopt;
    auto* accessible = static_cast<IAccessible*>(object);
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    ReaderView view;
    view.name = askText([&](BSTR* text) { return accessible->get_accName(self, text); });
    VARIANT role;
    VariantInit(&role);
    // A role may also come as a string; it then stays 0 and VariantClear frees the string.
    if (accessible->get_accRole(self, &role) == S_OK && role.vt == VT_I4)
        view.role = role.lVal;
    VariantClear(&role);
    view.value = askText([&](BSTR* text) { return accessible->get_accValue(self, text); });
    accessible->Release();
    return view;
}

void WindowTest::SetUp() {
    folder_ = std::filesystem::temp_directory_path() /
              ("win32-window-" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(folder_);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
    window_.attach(interpreter_);
    window_.show(SW_SHOWNORMAL);
}

void WindowTest::TearDown() {
    // Windows does not remove a process's current folder, so the old one is restored first.
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void WindowTest::run(std::string_view script) {
    interpreter_.startFromBytes(script);
    // A timeout fails the test but returns only from run(); the calling test body goes on.
    ASSERT_TRUE(pumpUntil(
        [&] { return interpreter_.waiting() || interpreter_.atEnd() || window_.isClosed(); }));
}

HWND WindowTest::control(const char* name) const {
    return window_.controlHandle(interpreter_.controls().controlNamed(name));
}

} // namespace installer::test
