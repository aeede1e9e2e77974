#pragma once
// The settings dialog's rules, decided once for every shell: what it accepts on OK (the names'
// length, the delay's range, how a typed or stored text is read as a whole number), the steps of
// the level, and where its two pictures sit.

#include "board/Geometry.h"
#include "play/Settings.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace karuvo {

inline constexpr std::size_t kMaxNameChars = 15;
inline constexpr int kMinSpeed = 500;
inline constexpr int kMaxSpeed = 9999;
// The delay's up-down arrows: their range and the step of one press.
inline constexpr int kSpeedArrowsLower = 500;
inline constexpr int kSpeedArrowsUpper = 9900;
inline constexpr int kSpeedArrowsStep = 100;

// A whole decimal number of 32 bits as a player types it or a settings store keeps it as text:
// blanks around it and one sign are allowed, nothing else. A number beyond 32 bits is none, rather
// than one wrapped round to some other value.
std::optional<int> ParseWholeNumber(std::string_view text);

// How many characters a UTF-8 text holds (code points, not bytes).
std::size_t CharacterCount(std::string_view utf8);

// The computer's level as the dialog's stars show it: 1 to 3, a level handed over outside them as
// the nearest; a click on the stars steps 1, 2, 3 and round again.
inline constexpr std::uint8_t kMinLevel = 1;
inline constexpr std::uint8_t kMaxLevel = 3;
std::uint8_t ShownLevel(std::uint8_t level);
std::uint8_t NextLevel(std::uint8_t level);

// The computer and level pictures, 36 pixels square. Their places were laid out in pixels for a
// dialog font whose base units are 6 by 13; scaled by the dialog's own base units they stay clear
// of the controls, which grow with the font.
enum class SettingsPicture { Computer, Level };
Rect SettingsPictureRect(SettingsPicture picture, int baseWidth, int baseHeight);

enum class SettingsField { Name1, Name2, Speed };
enum class SettingsFault { NameTooLong, SpeedNotANumber, SpeedOutOfRange };

// Why OK was refused: the first field that failed, and how.
struct SettingsRefusal {
    SettingsField field;
    SettingsFault fault;
    friend bool operator==(const SettingsRefusal&, const SettingsRefusal&) = default;
};

// The dialog's text fields as the player left them (UTF-8).
struct TypedSettings {
    std::string file;
    std::string name1;
    std::string name2;
    std::string speed;
};

// OK in the settings dialog: checks the fields in the dialog's order (name 1, name 2, delay) and,
// when all pass, writes them into `settings`, whose computer flag and level the dialog's pictures
// have already set. On a refusal `settings` is left as it was.
std::optional<SettingsRefusal> TakeTypedSettings(const TypedSettings& typed, Settings& settings);

} // namespace karuvo
