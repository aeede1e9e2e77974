/*
 * Hands Windows one character per call and lets the returned count decide: anything but exactly
 * one converted character becomes nullopt.
 */
#include "SystemCodePage.h"

#include <windows.h>

namespace installer::test {

namespace {
constexpr UINT kCodePage = 1250;
}

bool systemKnowsWindows1250() {
    return IsValidCodePage(kCodePage) != 0;
}

std::optional<char16_t> systemUnitOf(unsigned char byte) {
    const char data = static_cast<char>(byte);
    wchar_t unit = 0;
    // MB_ERR_INVALID_CHARS makes the call return 0 for an invalid byte instead of quietly
    // converting it.
    if (MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, &data, 1, &unit, 1) != 1)
        return std::nullopt;
    return static_cast<char16_t>(unit);
}

std::optional<unsigned char> systemByteOf(char16_t unit) {
    const auto wide = static_cast<wchar_t>(unit);
    char byte = 0;
    BOOL substituted = FALSE;
    // WC_NO_BEST_FIT_CHARS keeps a look-alike letter from passing as a mapping. The default
    // character used in its place still returns 1, so the flag must be tested too.
    if (WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, &wide, 1, &byte, 1, nullptr,
                            &substituted) != 1 ||
        substituted)
        return std::nullopt;
    return static_cast<unsigned char>(byte);
}

} // namespace installer::test
