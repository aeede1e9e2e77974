/*
 * Turns typed text into checked settings and computes level steps and picture positions, without
 * keeping any state between calls. The OK check counts the characters of both names, parses the
 * delay, and writes to the caller's settings only once nothing can be refused any more.
 */
#include "play/SettingsRules.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

namespace karuvo {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Only narrows the view, so the result still points into the caller's text; text of nothing but
// blanks comes back empty.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

std::optional<int> ParseWholeNumber(std::string_view text) {
    text = Trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars would take a sign of its own: only digits may be left.
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt; // not digits to the end, or beyond even 64 bits
    }
    // Anything beyond 2^31 fails the range check below, whatever its sign.
    constexpr std::uint64_t kBeyondAnyInt = 1ull << 32;
    // Capping comes before the cast because a magnitude above the signed 64-bit range would turn
    // negative: 18446744073709551615 would become -1 and pass as a valid int.
    const std::int64_t size = static_cast<std::int64_t>(std::min(magnitude, kBeyondAnyInt));
    const std::int64_t value = negative ? -size : size;
    // The sign is already applied, so -2147483648 is accepted while 2147483648 is not.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::size_t CharacterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (const char byte : utf8) {
        // UTF-8 continuation bytes have the form 10xxxxxx; skipping them counts each character
        // once by its lead byte, so the two bytes C3 A9 count as one.
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

std::uint8_t ShownLevel(std::uint8_t level) {
    return std::clamp(level, kMinLevel, kMaxLevel);
}

std::uint8_t NextLevel(std::uint8_t level) {
    // Comparing with >= also brings a level above the maximum back to 1, and keeps 255 from
    // wrapping to 0.
    return level >= kMaxLevel ? kMinLevel : static_cast<std::uint8_t>(level + 1);
}

Rect SettingsPictureRect(SettingsPicture picture, int baseWidth, int baseHeight) {
    constexpr int kPictureSize = 36;
    constexpr int kLayoutBaseWidth = 6;
    constexpr int kLayoutBaseHeight = 13;
    const Point laidOut = picture == SettingsPicture::Computer ? Point{180, 110} : Point{220, 110};
    // Multiplying before dividing keeps the fraction: with a base width of 7, 180 * 7 / 6 gives
    // 210, whereas 7 / 6 first would truncate to 1 and leave 180.
    return Rect(Point{laidOut.x * baseWidth / kLayoutBaseWidth,
                      laidOut.y * baseHeight / kLayoutBaseHeight},
                Size{kPictureSize, kPictureSize});
}

std::optional<SettingsRefusal> TakeTypedSettings(const TypedSettings& typed, Settings& settings) {
    if (CharacterCount(typed.name1) > kMaxNameChars) {
        return SettingsRefusal{SettingsField::Name1, SettingsFault::NameTooLong};
    }
    if (CharacterCount(typed.name2) > kMaxNameChars) {
        return SettingsRefusal{SettingsField::Name2, SettingsFault::NameTooLong};
    }
    const std::optional<int> speed = ParseWholeNumber(typed.speed);
    if (!speed) {
        return SettingsRefusal{SettingsField::Speed, SettingsFault::SpeedNotANumber};
    }
    if (*speed < kMinSpeed || *speed > kMaxSpeed) {
        return SettingsRefusal{SettingsField::Speed, SettingsFault::SpeedOutOfRange};
    }
    // Assignments start only after the last check, which is what keeps a refused attempt from
    // changing part of the settings.
    settings.file = typed.file;
    settings.name1 = typed.name1;
    settings.name2 = typed.name2;
    settings.speed = *speed;
    return std::nullopt;
}

} // namespace karuvo
