#include "GameFixture.h"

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

} // namespace
} // namespace karuvo::testing
