#include "GameFixture.h"
#include "play/SettingsRules.h"

#include <optional>
#include <ostream>

namespace karuvo::testing {
namespace {

class ApplyingSettings : public GameFixture {};

TEST_F(ApplyingSettings, DialogOpensWithTheCurrentValues) {
    const Settings values = game->CurrentSettings();
    EXPECT_EQ(values.file, "cisla.bmp");
    EXPECT_EQ(values.name1, "Hráč 1");
    EXPECT_EQ(values.name2, "Hráč 2");
    EXPECT_FALSE(values.computer);
    EXPECT_EQ(values.speed, 2000);
    EXPECT_EQ(values.level, 2);
}

TEST_F(ApplyingSettings, UnchangedValuesLoadNothingAndRepaintThePanel) {
    game->ApplySettings(game->CurrentSettings()); // "cisla.bmp" is no file: a load would fail
    EXPECT_EQ(window.log, Log{"invalidate 548,20 200x200"});
}

TEST_F(ApplyingSettings, DelayIsRoundedDownToAHundred) {
    for (auto [typed, kept] : {std::pair{2050, 2000}, {9999, 9900}, {500, 500}, {599, 500}}) {
        Settings values = game->CurrentSettings();
        values.speed = typed;
        game->ApplySettings(values);
        EXPECT_EQ(game->Speed(), kept) << typed;
    }
}

// A face sheet that cannot load keeps the old one; the other values still apply.
TEST_F(ApplyingSettings, MissingSheetKeepsOldOneRestApplies) {
    const Picture sheetBefore = game->GetBoard().FaceSheet();
    // A name differing only in letter case is another name: the load is attempted.
    for (const std::string file : {"CISLA.BMP", "/no/such/sheet.bmp"}) {
        window.log.clear();
        Settings values{file, "Jana", "Ota", true, 2050, 3};
        game->ApplySettings(values);
        EXPECT_EQ(window.log, Log({"message Bitmapa nenalezena!", "invalidate 548,20 200x200"}));
        EXPECT_EQ(game->GetBoard().FaceSheetName(), "cisla.bmp");
        EXPECT_EQ(game->GetBoard().FaceSheet(), sheetBefore);
        EXPECT_EQ(game->Name(0), "Jana");
        EXPECT_EQ(game->Name(1), "Ota");
        EXPECT_EQ(game->Speed(), 2000);
        EXPECT_TRUE(game->IsComputer());
        EXPECT_EQ(game->GetComputer().Level(), 3);
    }
}

TEST_F(ApplyingSettings, NewSheetIsLoadedAndItsNameKept) {
    const std::string path = "/sheets/faces.bmp";
    pictures.files[path] = Size{256, 128};
    Settings values = game->CurrentSettings();
    values.file = path;
    values.level = 0; // not a level: ignored
    game->ApplySettings(values);
    EXPECT_EQ(game->GetBoard().FaceSheetName(), path);
    EXPECT_EQ(game->GetBoard().SheetWidth(), 256);
    EXPECT_EQ(game->GetComputer().Level(), 2);
    EXPECT_EQ(window.log, Log{"invalidate 548,20 200x200"});
}

class SavingSettings : public GameFixture {
  protected:
    void Restart(const std::map<std::string, std::string>& stored) {
        game.reset();
        settings.values = stored;
        settings.writes.clear();
        MakeGame();
    }
};

// A value the player left as it was stays as the store holds it, even one it could not read.
TEST_F(SavingSettings, UnchangedStoredValuesAreNotWrittenBack) {
    Restart({{"Game/Name1", "Alena"}, {"Game/Name2", "Bohouš"}, {"Game/Speed", "pomalu"}});
    game.reset();
    EXPECT_TRUE(settings.writes.empty());
    EXPECT_EQ(settings.values["Game/Speed"], "pomalu");
}

// Missing values are written as the game has them; changed ones are written anew.
TEST_F(SavingSettings, MissingAndChangedValuesAreWritten) {
    Restart({{"Game/Name1", "Alena"}, {"Game/Speed", "1500"}});
    Settings values = game->CurrentSettings();
    values.speed = 3000;
    game->ApplySettings(values);
    game.reset();
    EXPECT_EQ(settings.writes, Log({"Game/Name2", "Game/Speed"}));
    EXPECT_EQ(settings.values["Game/Name2"], "Hráč 2");
    EXPECT_EQ(settings.values["Game/Speed"], "3000");
}

// A stored name of many megabytes is cut when read, and the store keeps it whole.
TEST_F(SavingSettings, HugeStoredNameIsBoundedAndKept) {
    const std::string huge(1 << 20, 'x');
    Restart({{"Game/Name1", huge}});
    EXPECT_EQ(game->Name(0).size(), kMaxStoredNameChars);
    game.reset();
    EXPECT_EQ(settings.values["Game/Name1"], huge);
}

struct BoundCase {
    const char* name;
    std::string text;
    std::size_t maxChars;
    std::string kept;
};

// Names the case in test output, where the default would print the bytes of the struct.
void PrintTo(const BoundCase& c, std::ostream* out) {
    *out << c.name;
}

class NameBounds : public ::testing::TestWithParam<BoundCase> {};

// Counted in characters, cut between them, never inside one.
TEST_P(NameBounds, CutsAfterWholeCharacters) {
    EXPECT_EQ(BoundName(GetParam().text, GetParam().maxChars), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Names, NameBounds,
                         ::testing::Values(BoundCase{"short_kept", "Ota", 5, "Ota"},
                                           BoundCase{"exact_kept", "Alena", 5, "Alena"},
                                           BoundCase{"ascii_cut", "Alenka", 5, "Alenk"},
                                           BoundCase{"two_byte_letters", "Hráč 1", 4, "Hráč"},
                                           BoundCase{"four_byte_letter", "a\U0001F600b", 2,
                                                     "a\U0001F600"},
                                           BoundCase{"empty", "", 3, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same reading for a delay typed into the dialog and one a store keeps as text.
TEST(WholeNumbers, ReadAsTypedOrStored) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"2000", 2000},         {" 42\t", 42},        {"+42", 42},
        {"0700", 700},          {"-5", -5},            {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},              {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},                 {"99999999999999999999999", std::nullopt},
        {"", std::nullopt},     {" ", std::nullopt},   {"-", std::nullopt},
        {"abc", std::nullopt},  {"12.5", std::nullopt}, {"4 2", std::nullopt},
        {"0x10", std::nullopt}, {"+-1", std::nullopt}};
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ParseWholeNumber(text), expected) << "[" << text << "]";
    }
}

struct TypedCase {
    const char* name;
    TypedSettings typed;
    std::optional<SettingsRefusal> refusal;
};

// Names the case in test output, where the default would print the bytes of the struct.
void PrintTo(const TypedCase& c, std::ostream* out) {
    *out << c.name;
}

class TypedSettingsOnOk : public ::testing::TestWithParam<TypedCase> {};

// The first field that breaks its rule is named and nothing is taken; otherwise all is taken.
TEST_P(TypedSettingsOnOk, TakesAllOrNamesTheFirstFault) {
    const Settings before{"cisla.bmp", "Hráč 1", "Hráč 2", true, 2000, 3};
    Settings settings = before;
    const TypedCase& c = GetParam();
    EXPECT_EQ(TakeTypedSettings(c.typed, settings), c.refusal);
    if (c.refusal) {
        EXPECT_EQ(settings, before);
    } else {
        const Settings taken{
            c.typed.file, c.typed.name1, c.typed.name2, true, *ParseWholeNumber(c.typed.speed), 3};
        EXPECT_EQ(settings, taken);
    }
}

constexpr SettingsRefusal kName1TooLong{SettingsField::Name1, SettingsFault::NameTooLong};
constexpr SettingsRefusal kName2TooLong{SettingsField::Name2, SettingsFault::NameTooLong};
constexpr SettingsRefusal kNoNumber{SettingsField::Speed, SettingsFault::SpeedNotANumber};
constexpr SettingsRefusal kOutOfRange{SettingsField::Speed, SettingsFault::SpeedOutOfRange};

INSTANTIATE_TEST_SUITE_P(
    Fields, TypedSettingsOnOk,
    ::testing::Values(
        // 15 letters, 19 bytes: the limit counts characters.
        TypedCase{"fifteen_letters_taken", {"a.bmp", "Jméno delší než", "Ota", "2050"}, {}},
        TypedCase{"lowest_and_leading_zero", {"", "", "", "0500"}, {}},
        TypedCase{"highest", {"", "A", "B", "9999"}, {}},
        TypedCase{"name1_too_long", {"", "Jméno delší než 1", "Ota", "2000"}, kName1TooLong},
        TypedCase{"name2_too_long", {"", "Ota", "0123456789abcdef", "2000"}, kName2TooLong},
        TypedCase{"names_before_delay", {"", "0123456789abcdef", "Ota", ""}, kName1TooLong},
        TypedCase{"empty_delay", {"", "A", "B", ""}, kNoNumber},
        TypedCase{"letters_in_delay", {"", "A", "B", "20x0"}, kNoNumber},
        TypedCase{"delay_too_short", {"", "A", "B", "499"}, kOutOfRange},
        TypedCase{"delay_too_long", {"", "A", "B", "10000"}, kOutOfRange},
        TypedCase{"delay_beyond_32_bits", {"", "A", "B", "99999999999"}, kNoNumber}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace karuvo::testing
