// The game's settings in the real per-user store: keys, defaults, odd stored values and names
// that no legacy code page could hold.
#include "../logic/RecordingPlatform.h"
#include "TestSupport.h"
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

// A configuration folder of the test's own, given to the store in place of the user's, so that no
// other test (nor a run beside this one) shares it.
class OwnSettingsFolder {
  public:
    OwnSettingsFolder() { EXPECT_TRUE(folder_.isValid()); }
    QString path() const { return folder_.path(); }
    // Where the README says the settings are, under this folder.
    QString file() const { return path() + QStringLiteral("/Karuvo by Vandrel/Karuvo.conf"); }

  private:
    QTemporaryDir folder_;
};

// The real per-user store, each test in a folder of its own.
class StoredSettings : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(store.location(), folder.file());
        ASSERT_FALSE(QFile::exists(folder.file())) << "the store was not empty";
        ASSERT_EQ(said.str(), "");
    }
    void TearDown() override { game.reset(); }

    QSettings RawStore() const { return QSettings(folder.file(), QSettings::IniFormat); }

    void MakeGame() {
        game.reset();
        game = std::make_unique<Game>(window, store, random, pictures);
    }

    OwnSettingsFolder folder; // first, so that the store below opens in it
    RecordingWindow window;
    ScriptedRandom random;
    FakePictures pictures;
    std::ostringstream said;
    QtSettingsStore store{folder.path(), said};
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
    const QString path = folder.file();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    const QByteArray written = "; my names\n[Game]\nName1=Jan\xff\xfe\nName2=Eva\n"
                               "; slower for grandma\nSpeed=03000\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(written);
    }
    {
        QtSettingsStore fresh(folder.path(), said);
        Game played(window, fresh, random, pictures);
        EXPECT_EQ(played.Speed(), 3000);
        played.OnLButtonDown(Point{30, 30});
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), written);
}

// What stands where the settings go before the game starts, made under the settings' folder and
// file; gives the file the settings should end up in, where they can.
using Prepare = std::function<QString(const QString& folder, const QString& file)>;

// Makes `file` in `folder` (made as needed) with `bytes`; gives its name.
QString writeFile(const QString& folder, const QString& file, const QByteArray& bytes) {
    EXPECT_TRUE(QDir().mkpath(folder));
    QFile written(file);
    EXPECT_TRUE(written.open(QIODevice::WriteOnly));
    written.write(bytes);
    return file;
}

// A game is played on the store (it saves the names it is missing as it goes), and the program's
// exit follows.
struct Exit {
    bool saved;
    QStringList boxes;
    std::string said;
};
Exit playAndExit(QtSettingsStore& store) {
    {
        RecordingWindow window;
        ScriptedRandom random;
        FakePictures pictures;
        Game game(window, store, random, pictures);
    }
    RecordingRunner runner;
    std::ostringstream err;
    const bool saved = saveSettingsAtExit(store, runner, err);
    return {saved, runner.messages, err.str()};
}

// Settings that cannot be written are not lost without a word: at exit one box and one line on
// standard error name the file, and the program goes on to end as usual.
TEST(UnsavedSettings, AreToldOnceInABoxAndOnStandardError) {
    struct Case {
        const char* name;
        Prepare block;
    };
    std::vector<Case> cases{
        {"a file in the folder's place", [](const QString& folder, const QString&) {
             QFile blocker(folder);
             EXPECT_TRUE(blocker.open(QIODevice::WriteOnly));
             return QString();
         }}};
    // The superuser writes into a read-only file or folder all the same.
    if (geteuid() != 0) {
        const auto readOnlyFile = [](const QByteArray& bytes) {
            return [bytes](const QString& folder, const QString& file) {
                writeFile(folder, file, bytes);
                EXPECT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner));
                return file;
            };
        };
        cases.push_back(
            {"a read-only file with values missing", readOnlyFile("[Game]\nSpeed=700\n")});
        // Its fault, met as the game reads, comes before the fault of the write.
        cases.push_back({"a read-only file with a line that is no setting",
                         readOnlyFile("[Game]\nno setting here\n")});
        cases.push_back({"a read-only folder", [](const QString& folder, const QString&) {
                             EXPECT_TRUE(QDir().mkpath(folder));
                             EXPECT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner |
                                                                           QFileDevice::ExeOwner));
                             return QString();
                         }});
    }
    for (const Case& c : cases) {
        OwnSettingsFolder own;
        const QString folder = own.path() + QStringLiteral("/Karuvo by Vandrel");
        c.block(folder, own.file());
        std::ostringstream startUp;
        QtSettingsStore store(own.path(), startUp);
        ASSERT_EQ(store.location(), own.file()) << c.name;
        const Exit exit = playAndExit(store);
        EXPECT_FALSE(exit.saved) << c.name;
        ASSERT_EQ(exit.boxes.size(), 1) << c.name;
        EXPECT_TRUE(exit.boxes[0].contains(own.file())) << exit.boxes[0].toStdString();
        EXPECT_NE(exit.said.find(own.file().toStdString()), std::string::npos) << exit.said;
        EXPECT_EQ(exit.said.find('\n'), exit.said.size() - 1) << "one line: " << exit.said;
        EXPECT_EQ(startUp.str(), "") << c.name;
    }
}

// Settings that went into the file are saved without a word, whatever the file held before.
TEST(UnsavedSettings, StoreThatTakesThemSaysNothing) {
    struct Case {
        const char* name;
        Prepare make;
    };
    const Case cases[] = {
        {"no file yet", [](const QString&, const QString& file) { return file; }},
        // QSettings reports the line as a fault of the file's format, though it writes the file.
        {"a file with a line that is no setting",
         [](const QString& folder, const QString& file) {
             return writeFile(folder, file, "[Game]\nno setting here\n");
         }},
        // A settings file kept elsewhere is used through the link, which stays.
        {"a link to a file elsewhere", [](const QString& folder, const QString& file) {
             const QString elsewhere =
                 writeFile(folder + QStringLiteral("/kept"),
                           folder + QStringLiteral("/kept/Karuvo.conf"), "[Game]\nSpeed=700\n");
             EXPECT_TRUE(QFile::link(elsewhere, file));
             return elsewhere;
         }}};
    for (const Case& c : cases) {
        OwnSettingsFolder own;
        const QString saved = c.make(own.path() + QStringLiteral("/Karuvo by Vandrel"), own.file());
        std::ostringstream startUp;
        QtSettingsStore store(own.path(), startUp);
        const Exit exit = playAndExit(store);
        EXPECT_TRUE(exit.saved) << c.name;
        EXPECT_TRUE(exit.boxes.isEmpty()) << c.name << ": " << exit.boxes.join(' ').toStdString();
        EXPECT_EQ(exit.said, "") << c.name;
        EXPECT_EQ(startUp.str(), "") << c.name;
        EXPECT_EQ(QSettings(saved, QSettings::IniFormat).value("Game/Name1").toString(),
                  QStringLiteral("Hráč 1"))
            << c.name;
    }
}

} // namespace
} // namespace karuvo::testing
