/*
 * Converts text between UTF-8 and UTF-16 in two passes, one to measure and one to fill, and reads
 * string resources and window texts into owned strings.
 */
#include "ui/win32/WideText.h"

namespace karuvo {

std::wstring Wide(std::string_view utf8) {
    // The system call fails on a length of 0, so empty text returns early.
    if (utf8.empty())
        return {};
    // With an explicit length no terminating NUL is counted: the two bytes of "é" give size 1.
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(size_t(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), size);
    return wide;
}

std::string Utf8(std::wstring_view wide) {
    if (wide.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string utf8(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), utf8.data(), size, nullptr,
                        nullptr);
    return utf8;
}

std::wstring LoadResourceString(HINSTANCE instance, UINT id) {
    const wchar_t* text = nullptr;
    // With a length of 0 the system hands out a pointer into the resource itself.
    const int length = LoadStringW(instance, id, reinterpret_cast<LPWSTR>(&text), 0);
    // Resource strings need not end in NUL, so the length bounds the copy.
    return length > 0 ? std::wstring(text, size_t(length)) : std::wstring();
}

std::wstring WindowTextWide(HWND window) {
    // One extra place for the NUL: "abc" gets 4, the call returns 3, and resize trims it.
    std::wstring text(size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return text;
}

std::string WindowTextUtf8(HWND window) {
    return Utf8(WindowTextWide(window));
}

} // namespace karuvo
