#include "GameFixture.h"
#include "play/QtSettingsStore.h"

#include <QSettings>
#include <QTemporaryDir>
#include <climits>

namespace karuvo::testing {
namespace {

// The real per-user store, in Qt's test location for standard paths (set up in main).
class StoredSettings : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(RawStore().fileName().contains(".qttest")) << "not the test location";
        RawStore().clear();
    }
    void TearDown() override {
        view.reset();
        RawStore().clear();
    }

    static QSettings RawStore() { return QSettings("Karuvo by Vandrel", "Karuvo"); }

    void MakeView() {
        view.reset();
        view = std::make_unique<CKaruvoView>(window, store, random, pictures);
    }

    RecordingWindow window;
    ScriptedRandom random;
    FakePictures pictures;
    QtSettingsStore store;
    std::unique_ptr<CKaruvoView> view;
};

TEST_F(StoredSettings, DefaultsWhenNothingIsStoredAreSavedUnderGame) {
    MakeView();
    EXPECT_EQ(view->Name(0), "Hráč 1");
    EXPECT_EQ(view->Name(1), "Hráč 2");
    EXPECT_EQ(view->Speed(), 2000);
    view.reset();
    QSettings raw = RawStore();
    EXPECT_EQ(raw.value("Game/Name1").toString(), "Hráč 1");
    EXPECT_EQ(raw.value("Game/Name2").toString(), "Hráč 2");
    EXPECT_EQ(raw.value("Game/Speed").toInt(), 2000);
}

TEST_F(StoredSettings, NamesAndDelayRoundTripThroughTheStore) {
    MakeView();
    SettingsValues values = view->CurrentSettings();
    values.name1 = "Žofie";
    values.name2 = "Petr";
    values.speed = 3400;
    view->ApplySettings(values);
    MakeView(); // the old view saves, the new one loads
    EXPECT_EQ(view->Name(0), "Žofie");
    EXPECT_EQ(view->Name(1), "Petr");
    EXPECT_EQ(view->Speed(), 3400);
}

struct OddSpeed {
    const char* stored;
    int speed;      // what the game keeps (and saves again)
    int timerDelay; // what the timer is given
};

TEST_F(StoredSettings, OddStoredDelaysAreKeptAndTheTimerGetsWhatItCanServe) {
    const OddSpeed cases[] = {{"abc", 2000, 2000},
                              {"12.5", 2000, 2000},
                              {"", 2000, 2000},
                              {"-5", -5, 0},
                              {"0", 0, 0},
                              {"100", 100, 100},
                              {"2147483647", INT_MAX, INT_MAX}};
    for (const OddSpeed& c : cases) {
        RawStore().setValue("Game/Speed", QString::fromLatin1(c.stored));
        MakeView();
        EXPECT_EQ(view->Speed(), c.speed) << "stored " << c.stored;
        window.log.clear();
        view->OnLButtonDown({30, 30});
        view->OnLButtonDown({100, 30});
        EXPECT_EQ(window.log.last(), QStringLiteral("setTimer 1111 %1").arg(c.timerDelay))
            << "stored " << c.stored;
        view->OnTimer(TURN_TIMER_ID);
        view.reset();
        EXPECT_EQ(RawStore().value("Game/Speed").toInt(), c.speed) << "stored " << c.stored;
    }
}

TEST_F(StoredSettings, NamesAreUsedAsTheyAreStored) {
    const QString longName = "Bartoloměj z Dlouhé Vsi"; // more than the dialog's 15 characters
    RawStore().setValue("Game/Name1", "");
    RawStore().setValue("Game/Name2", longName);
    MakeView();
    EXPECT_EQ(view->Name(0), "");
    EXPECT_EQ(view->Name(1), longName);
}

class ApplyingSettings : public GameFixture {};

TEST_F(ApplyingSettings, DialogOpensWithTheCurrentValues) {
    const SettingsValues values = view->CurrentSettings();
    EXPECT_EQ(values.file, "cisla.bmp");
    EXPECT_EQ(values.name1, "Hráč 1");
    EXPECT_EQ(values.name2, "Hráč 2");
    EXPECT_FALSE(values.computer);
    EXPECT_EQ(values.speed, 2000);
    EXPECT_EQ(values.level, 2);
}

TEST_F(ApplyingSettings, UnchangedValuesLoadNothingAndRepaintThePanel) {
    view->ApplySettings(view->CurrentSettings()); // "cisla.bmp" is no file: a load would fail
    EXPECT_EQ(window.log, QStringList{"invalidate 548,20 200x200"});
}

TEST_F(ApplyingSettings, DelayIsRoundedDownToAHundred) {
    for (auto [typed, kept] : {std::pair{2050, 2000}, {9999, 9900}, {500, 500}, {599, 500}}) {
        SettingsValues values = view->CurrentSettings();
        values.speed = typed;
        view->ApplySettings(values);
        EXPECT_EQ(view->Speed(), kept) << typed;
    }
}

TEST_F(ApplyingSettings, MissingFaceSheetKeepsTheOldOneAndTheRestStillApplies) {
    const qint64 sheetBefore = view->Board().FaceSheet().cacheKey();
    // A name differing only in letter case is another name: the load is attempted.
    for (const QString& file :
         {QStringLiteral("CISLA.BMP"), QStringLiteral("/no/such/sheet.bmp")}) {
        window.log.clear();
        SettingsValues values{file, "Jana", "Ota", true, 2050, 3};
        view->ApplySettings(values);
        EXPECT_EQ(window.log,
                  QStringList({"message Bitmapa nenalezena!", "invalidate 548,20 200x200"}));
        EXPECT_EQ(view->Board().FaceSheetName(), "cisla.bmp");
        EXPECT_EQ(view->Board().FaceSheet().cacheKey(), sheetBefore);
        EXPECT_EQ(view->Name(0), "Jana");
        EXPECT_EQ(view->Name(1), "Ota");
        EXPECT_EQ(view->Speed(), 2000);
        EXPECT_TRUE(view->IsComputer());
        EXPECT_EQ(view->Board().GetLevel(), 3);
    }
}

TEST_F(ApplyingSettings, NewFaceSheetIsLoadedAndItsNameKept) {
    QTemporaryDir dir;
    const QString path = dir.filePath("faces.bmp");
    QImage sheet(256, 128, QImage::Format_RGB32);
    sheet.fill(Qt::cyan);
    ASSERT_TRUE(sheet.save(path, "BMP"));
    SettingsValues values = view->CurrentSettings();
    values.file = path;
    values.level = 0; // not a level: ignored
    view->ApplySettings(values);
    EXPECT_EQ(view->Board().FaceSheetName(), path);
    EXPECT_EQ(view->Board().SheetWidth(), 256);
    EXPECT_EQ(view->Board().GetLevel(), 2);
    EXPECT_EQ(window.log, QStringList{"invalidate 548,20 200x200"});
}

} // namespace
} // namespace karuvo::testing
