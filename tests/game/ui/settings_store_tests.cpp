// The game's settings in the real per-user store: keys, defaults, odd stored values and names
// that no legacy code page could hold.
#include "../logic/RecordingPlatform.h"
#include "UiTestSupport.h"
#include "play/Game.h"
#include "ui/qt/App.h"
#include "ui/qt/QtSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace karuvo::testing {
namespace {

// A per-user settings folder of the test's own: QSettings finds the store under it as under the
// user's configuration folder, and no other test (nor a run beside this one) shares it.
class OwnSettingsFolder {
  public:
    OwnSettingsFolder() {
        EXPECT_TRUE(folder_.isValid());
        for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, folder_.path());
    }
    QString path() const { return folder_.path(); }

  private:
    QTemporaryDir folder_;
};

// The real per-user store, each test in a folder of its own.
class StoredSettings : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(RawStore().fileName().startsWith(folder.path() + QLatin1Char('/')))
            << "not the test's own folder: " << RawStore().fileName().toStdString();
        ASSERT_FALSE(QFile::exists(RawStore().fileName())) << "the store was not empty";
    }
    void TearDown() override { game.reset(); }

    static QSettings RawStore() { return QSettings("Karuvo by Vandrel", "Karuvo"); }

    void MakeGame() {
        game.reset();
        game = std::make_unique<Game>(window, store, random, pictures);
    }

    OwnSettingsFolder folder; // first, so that the store below opens in it
    RecordingWindow window;
    ScriptedRandom random;
    FakePictures pictures;
    QtSettingsStore store;
    std::unique_ptr<Game> game;
};

// With nothing stored the defaults are used, and saved under Game.
TEST_F(StoredSettings, DefaultsAreSavedUnderGame) {
    MakeGame();
    EXPECT_EQ(game->Name(0), "Hráč 1");
    EXPECT_EQ(game->Name(1), "Hráč 2");
    EXPECT_EQ(game->Speed(), 2000);
    game.reset();
    QSettings raw = RawStore();
    EXPECT_EQ(raw.value("Game/Name1").toString(), "Hráč 1");
    EXPECT_EQ(raw.value("Game/Name2").toString(), "Hráč 2");
    EXPECT_EQ(raw.value("Game/Speed").toInt(), 2000);
}

TEST_F(StoredSettings, NamesAndDelayRoundTripThroughTheStore) {
    MakeGame();
    Settings values = game->CurrentSettings();
    values.name1 = "Žofie";
    values.name2 = "Petr";
    values.speed = 3400;
    game->ApplySettings(values);
    MakeGame(); // the old view saves, the new one loads
    EXPECT_EQ(game->Name(0), "Žofie");
    EXPECT_EQ(game->Name(1), "Petr");
    EXPECT_EQ(game->Speed(), 3400);
}

struct OddSpeed {
    const char* stored;
    int speed;      // what the game plays with
    int timerDelay; // what the timer is given
};

// Odd stored delays are used, or read as 2000 when no 32-bit whole number; the timer gets what it
// can serve, and the store keeps what it held.
TEST_F(StoredSettings, OddStoredDelaysAreKeptAndBounded) {
    const OddSpeed cases[] = {{"abc", 2000, 2000},
                              {"12.5", 2000, 2000},
                              {"", 2000, 2000},
                              {"-5", -5, 0},
                              {"0", 0, 0},
                              {"100", 100, 100},
                              {"2147483647", INT_MAX, INT_MAX},
                              {"2147483648", 2000, 2000},
                              {"4294967296", 2000, 2000},
                              {"99999999999", 2000, 2000},
                              {"-2147483649", 2000, 2000}};
    for (const OddSpeed& c : cases) {
        RawStore().setValue("Game/Speed", QString::fromLatin1(c.stored));
        MakeGame();
        EXPECT_EQ(game->Speed(), c.speed) << "stored " << c.stored;
        window.log.clear();
        game->OnLButtonDown(Point{30, 30});
        game->OnLButtonDown(Point{100, 30});
        EXPECT_EQ(window.log.back(), "startTurnTimer " + std::to_string(c.timerDelay))
            << "stored " << c.stored;
        game->OnTimer();
        game.reset();
        EXPECT_EQ(RawStore().value("Game/Speed").toString(), QString::fromLatin1(c.stored))
            << "stored " << c.stored;
    }
}

TEST_F(StoredSettings, NamesAreUsedAsTheyAreStored) {
    const std::string longName = "Bartoloměj z Dlouhé Vsi"; // more than the dialog's 15 letters
    RawStore().setValue("Game/Name1", "");
    RawStore().setValue("Game/Name2", QString::fromStdString(longName));
    MakeGame();
    EXPECT_EQ(game->Name(0), "");
    EXPECT_EQ(game->Name(1), longName);
}

// Names round-trip as UTF-8 whatever their script, so nothing a player types is lost.
TEST_F(StoredSettings, NamesInAnyScriptRoundTripUnchanged) {
    const std::string names[] = {"Øyvind 🃏", "Ελένη"};
    RawStore().setValue("Game/Name1", QString::fromUtf8("Øyvind 🃏"));
    MakeGame();
    EXPECT_EQ(game->Name(0), names[0]);
    Settings values = game->CurrentSettings();
    values.name2 = names[1];
    game->ApplySettings(values);
    game.reset();
    EXPECT_EQ(RawStore().value("Game/Name2").toString(), QString::fromUtf8("Ελένη"));
}

// A settings file the player's game did not change stays byte for byte: its comments, its own
// spelling of the values, and bytes that are no UTF-8.
TEST_F(StoredSettings, UnchangedFileStaysByteForByte) {
    const QString path = RawStore().fileName();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    const QByteArray written = "; my names\n[Game]\nName1=Jan\xff\xfe\nName2=Eva\n"
                               "; slower for grandma\nSpeed=03000\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(written);
    }
    {
        QtSettingsStore fresh;
        Game played(window, fresh, random, pictures);
        EXPECT_EQ(played.Speed(), 3000);
        played.OnLButtonDown(Point{30, 30});
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), written);
}

// Settings that cannot be written are not lost without a word: at exit one box and one line on
// standard error name the file, and the program goes on to end as usual.
TEST(UnsavedSettings, AreToldOnceInABoxAndOnStandardError) {
    struct Case {
        const char* name;
        std::function<void(const QString& folder, const QString& file)> block;
    };
    std::vector<Case> cases{
        {"a folder in the file's place",
         [](const QString&, const QString& file) { ASSERT_TRUE(QDir().mkpath(file)); }},
        {"a file in the folder's place", [](const QString& folder, const QString&) {
             QFile blocker(folder);
             ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
         }}};
    // The superuser writes a read-only file all the same.
    if (geteuid() != 0) {
        cases.push_back({"a read-only file with values missing",
                         [](const QString& folder, const QString& file) {
                             ASSERT_TRUE(QDir().mkpath(folder));
                             QFile existing(file);
                             ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
                             existing.write("[Game]\nSpeed=700\n");
                             existing.close();
                             ASSERT_TRUE(existing.setPermissions(QFileDevice::ReadOwner));
                         }});
    }
    for (const Case& c : cases) {
        OwnSettingsFolder own;
        const QString folder = own.path() + QStringLiteral("/Karuvo by Vandrel");
        const QString file = folder + QStringLiteral("/Karuvo.conf");
        c.block(folder, file);
        QtSettingsStore store;
        ASSERT_EQ(store.location(), file) << c.name;
        {
            RecordingWindow window;
            ScriptedRandom random;
            FakePictures pictures;
            Game game(window, store, random, pictures); // saves the names it is missing as it goes
        }
        RecordingRunner runner;
        std::ostringstream err;
        EXPECT_FALSE(saveSettingsAtExit(store, runner, err)) << c.name;
        ASSERT_EQ(runner.messages.size(), 1) << c.name;
        EXPECT_TRUE(runner.messages[0].contains(file)) << runner.messages[0].toStdString();
        const std::string line = err.str();
        EXPECT_NE(line.find(file.toStdString()), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line: " << line;
    }
}

TEST(UnsavedSettings, StoreThatTakesThemSaysNothing) {
    OwnSettingsFolder own;
    QtSettingsStore store;
    {
        RecordingWindow window;
        ScriptedRandom random;
        FakePictures pictures;
        Game game(window, store, random, pictures);
    }
    RecordingRunner runner;
    std::ostringstream err;
    EXPECT_TRUE(saveSettingsAtExit(store, runner, err));
    EXPECT_TRUE(runner.messages.isEmpty());
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(QSettings(store.location(), QSettings::IniFormat).value("Game/Name1").toString(),
              QStringLiteral("Hráč 1"));
}

} // namespace
} // namespace karuvo::testing
