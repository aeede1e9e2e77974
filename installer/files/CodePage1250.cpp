#include "files/CodePage1250.h"

#include <algorithm>
#include <limits>
#include <windows.h>

namespace installer {

namespace {

constexpr UINT kScriptCodePage = 1250;

std::optional<std::wstring> toWide(const Bytes& text, DWORD flags) {
    if (text.empty())
        return std::wstring();
    if (text.size() > size_t(std::numeric_limits<int>::max()))
        return std::nullopt;
    const int length = int(text.size());
    const int wideLength =
        MultiByteToWideChar(kScriptCodePage, flags, text.data(), length, nullptr, 0);
    if (wideLength <= 0)
        return std::nullopt;
    std::wstring wide(size_t(wideLength), L'\0');
    MultiByteToWideChar(kScriptCodePage, flags, text.data(), length, wide.data(), wideLength);
    return wide;
}

} // namespace

// The system's table maps the bytes Windows-1250 leaves undefined (0x81, 0x83, 0x88, 0x90, 0x98)
// to the C1 control characters of the same number instead of failing; no defined byte becomes
// one of those, so a C1 character in the result marks an undefined byte.
std::optional<std::wstring> exactWideText(const Bytes& text) {
    if (text.find('\0') != Bytes::npos)
        return std::nullopt;
    auto wide = toWide(text, MB_ERR_INVALID_CHARS);
    const auto isControlC1 = [](wchar_t c) { return c >= 0x80 && c <= 0x9f; };
    if (wide && std::any_of(wide->begin(), wide->end(), isControlC1))
        return std::nullopt;
    return wide;
}

std::wstring wideText(const Bytes& text) {
    return toWide(text, 0).value_or(std::wstring());
}

Bytes scriptText(const std::wstring& text) {
    if (text.empty() || text.size() > size_t(std::numeric_limits<int>::max()))
        return {};
    const int length = int(text.size());
    const int byteLength = WideCharToMultiByte(kScriptCodePage, WC_NO_BEST_FIT_CHARS, text.data(),
                                               length, nullptr, 0, "?", nullptr);
    if (byteLength <= 0)
        return {};
    Bytes bytes(size_t(byteLength), '\0');
    WideCharToMultiByte(kScriptCodePage, WC_NO_BEST_FIT_CHARS, text.data(), length, bytes.data(),
                        byteLength, "?", nullptr);
    return bytes;
}

} // namespace installer
