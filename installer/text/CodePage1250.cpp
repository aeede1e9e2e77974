/*
 * Converts between Windows-1250 bytes and Unicode. One table gives the code units of the bytes
 * from 0x80 up, and its inverse is computed from it at compile time, so the two directions cannot
 * drift apart. Whole texts go through the two single-character lookups and differ in how they
 * treat what has no counterpart: display text gets a replacement character, a file name is
 * refused, typed text gets a question mark. Nothing here keeps changing state, so calls need no
 * order.
 */
#include "text/CodePage1250.h"

#include <algorithm>
#include <array>
#include <utility>

namespace installer {

namespace {

// Marks a byte the code page leaves undefined; no byte stands for U+0000 but the NUL itself.
constexpr char16_t kUndefined = 0;
constexpr char16_t kReplacement = 0xFFFD;

// The code units of bytes 0x80 to 0xFF; below 0x80 the code page is ASCII.
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x20AC,     kUndefined, 0x201A, kUndefined, 0x201E, 0x2026, 0x2020, 0x2021, //
    kUndefined, 0x2030,     0x0160, 0x2039,     0x015A, 0x0164, 0x017D, 0x0179, //
    kUndefined, 0x2018,     0x2019, 0x201C,     0x201D, 0x2022, 0x2013, 0x2014, //
    kUndefined, 0x2122,     0x0161, 0x203A,     0x015B, 0x0165, 0x017E, 0x017A, //
    0x00A0,     0x02C7,     0x02D8, 0x0141,     0x00A4, 0x0104, 0x00A6, 0x00A7, //
    0x00A8,     0x00A9,     0x015E, 0x00AB,     0x00AC, 0x00AD, 0x00AE, 0x017B, //
    0x00B0,     0x00B1,     0x02DB, 0x0142,     0x00B4, 0x00B5, 0x00B6, 0x00B7, //
    0x00B8,     0x0105,     0x015F, 0x00BB,     0x013D, 0x02DD, 0x013E, 0x017C, //
    0x0154,     0x00C1,     0x00C2, 0x0102,     0x00C4, 0x0139, 0x0106, 0x00C7, //
    0x010C,     0x00C9,     0x0118, 0x00CB,     0x011A, 0x00CD, 0x00CE, 0x010E, //
    0x0110,     0x0143,     0x0147, 0x00D3,     0x00D4, 0x0150, 0x00D6, 0x00D7, //
    0x0158,     0x016E,     0x00DA, 0x0170,     0x00DC, 0x00DD, 0x0162, 0x00DF, //
    0x0155,     0x00E1,     0x00E2, 0x0103,     0x00E4, 0x013A, 0x0107, 0x00E7, //
    0x010D,     0x00E9,     0x0119, 0x00EB,     0x011B, 0x00ED, 0x00EE, 0x010F, //
    0x0111,     0x0144,     0x0148, 0x00F3,     0x00F4, 0x0151, 0x00F6, 0x00F7, //
    0x0159,     0x016F,     0x00FA, 0x0171,     0x00FC, 0x00FD, 0x0163, 0x02D9, //
};

// Counted from the table so that the inverse has exactly one slot per defined byte, 123 of 128. A
// spare slot would stay {0, 0} and sort to the front as a false entry.
constexpr size_t kDefinedInUpperHalf = static_cast<size_t>(std::count_if(
    kUpperHalf.begin(), kUpperHalf.end(), [](char16_t u) { return u != kUndefined; }));

using UnitAndByte = std::pair<char16_t, unsigned char>;

// The upper half the other way round, sorted by code unit for a binary search.
constexpr std::array<UnitAndByte, kDefinedInUpperHalf> reverseOfUpperHalf() {
    std::array<UnitAndByte, kDefinedInUpperHalf> reverse{};
    size_t next = 0;
    for (size_t i = 0; i < kUpperHalf.size(); ++i)
        if (kUpperHalf[i] != kUndefined)
            reverse[next++] = {kUpperHalf[i], static_cast<unsigned char>(0x80 + i)};
    // Byte order is not code unit order: 0x80 stands for 0x20AC but 0x82 for the smaller 0x201A.
    // Without the sort the binary search in windows1250OfUnit would miss entries.
    std::sort(reverse.begin(), reverse.end());
    return reverse;
}
constexpr auto kReverse = reverseOfUpperHalf();

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Writes one to three bytes: 0x0160 becomes C5 A0 and 0x20AC becomes E2 82 AC. Surrogates are not
// handled, which holds because the units passed in come from the table or are U+FFFD.
void appendUtf8(Bytes& out, char16_t unit) {
    if (unit < 0x80) {
        out.push_back(static_cast<char>(unit));
    } else if (unit < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (unit >> 6)));
        out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (unit >> 12)));
        out.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    }
}

char16_t shownUnitOf(char byte) {
    return unitOfWindows1250(static_cast<unsigned char>(byte)).value_or(kReplacement);
}

} // namespace

// ASCII returns before the table is consulted, so a NUL byte yields U+0000 as a real value and is
// not taken for the kUndefined marker, which is also 0.
std::optional<char16_t> unitOfWindows1250(unsigned char byte) {
    if (byte < 0x80)
        return char16_t{byte};
    const char16_t unit = kUpperHalf[byte - 0x80];
    return unit == kUndefined ? std::nullopt : std::optional<char16_t>(unit);
}

std::optional<unsigned char> windows1250OfUnit(char16_t unit) {
    if (unit < 0x80)
        return static_cast<unsigned char>(unit);
    // Pairs compare by unit first, and 0 is the lowest byte, so the search stops at the unit's own
    // pair if there is one: 0x0160 finds {0x0160, 0x8A}.
    const auto found = std::lower_bound(kReverse.begin(), kReverse.end(), UnitAndByte{unit, 0});
    // A unit the table lacks lands on the next larger one (0x00C0 stops at 0x00C1) or at the end,
    // which has to be ruled out before the entry is read.
    if (found == kReverse.end() || found->first != unit)
        return std::nullopt;
    return found->second;
}

bool definedInWindows1250(unsigned char byte) {
    return unitOfWindows1250(byte).has_value();
}

std::u16string utf16FromWindows1250(const Bytes& text) {
    std::u16string out;
    out.reserve(text.size());
    for (const char byte : text)
        out.push_back(shownUnitOf(byte));
    return out;
}

std::optional<std::u16string> fileNameFromWindows1250(const Bytes& name) {
    std::u16string out;
    out.reserve(name.size());
    for (const char byte : name) {
        const auto unit = unitOfWindows1250(static_cast<unsigned char>(byte));
        // NUL is a defined character, so the lookup alone would let it through; it needs its own
        // test. One bad byte refuses the whole name instead of shortening it.
        if (!unit || *unit == 0)
            return std::nullopt;
        out.push_back(*unit);
    }
    return out;
}

Bytes windows1250FromUtf16(std::u16string_view text) {
    Bytes out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A character outside the plane is one character the code page lacks, not two.
        if (isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            out.push_back('?');
            // Steps over the low half; the loop's own increment steps over the high one. A
            // surrogate without its partner falls through to the lookup, which lacks it, and also
            // gives one '?'.
            ++i;
            continue;
        }
        out.push_back(static_cast<char>(windows1250OfUnit(text[i]).value_or('?')));
    }
    return out;
}

Bytes utf8FromWindows1250(const Bytes& text) {
    Bytes out;
    out.reserve(text.size());
    for (const char byte : text)
        appendUtf8(out, shownUnitOf(byte));
    return out;
}

} // namespace installer
