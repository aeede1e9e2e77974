// Runs the built Karuvo as a user would, on the offscreen platform with a settings folder of its
// own, and drives it with its replay hook: two clicks on the board, the end of the turn, quit.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>

namespace {

QImage cardAt(const QImage& view, int column, int row) {
    return view.copy(20 + 66 * column, 20 + 66 * row, 64, 64).convertToFormat(QImage::Format_RGB32);
}

// The program under a locale, and player 2's default name as stored: as written, whatever the
// locale, so that the next run shows it in its own player's language.
struct LocaleCase {
    const char* name;
    const char* lang;
    const char* defaultName2;
};

// Names the case in test output, where the default would print the bytes of the struct.
void PrintTo(const LocaleCase& c, std::ostream* out) {
    *out << c.name;
}

class KaruvoProgram : public ::testing::TestWithParam<LocaleCase> {};

// The program plays a turn by clicks, quits, and saves the names and the delay.
TEST_P(KaruvoProgram, PlaysTurnQuitsAndSavesSettings) {
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    const QString settingsFile = config.filePath("Karuvo by Vandrel/Karuvo.conf");
    {
        QSettings seed(settingsFile, QSettings::IniFormat);
        seed.setValue("Game/Name1", QStringLiteral("Alena"));
        seed.setValue("Game/Speed", 700);
    }
    const QString turned = config.filePath("turned.png");
    const QString after = config.filePath("after.png");

    QProcess karuvo;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", config.path());
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        environment.remove(variable);
    environment.insert("LANG", GetParam().lang);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("KARUVO_REPLAY", QStringLiteral("click 30 30; click 100 30; grab %1;"
                                                       " settle; grab %2; quit")
                                            .arg(turned, after));
    karuvo.setProcessEnvironment(environment);
    karuvo.start(QStringLiteral(KARUVO_PROGRAM), {});
    ASSERT_TRUE(karuvo.waitForFinished(30000)) << "Karuvo did not quit";
    EXPECT_EQ(karuvo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(karuvo.exitCode(), 0) << karuvo.readAllStandardError().toStdString();

    // Both clicked cards showed a face, and once the delay ran out both turned back or were
    // taken together.
    const QImage whileUp(turned);
    const QImage resolved(after);
    ASSERT_FALSE(whileUp.isNull());
    ASSERT_FALSE(resolved.isNull());
    const QImage back = cardAt(resolved, 7, 7);
    EXPECT_NE(cardAt(whileUp, 0, 0), back);
    EXPECT_NE(cardAt(whileUp, 1, 0), back);
    EXPECT_NE(cardAt(whileUp, 0, 0), cardAt(resolved, 0, 0));
    EXPECT_EQ(cardAt(resolved, 0, 0) == back, cardAt(resolved, 1, 0) == back);

    QSettings saved(settingsFile, QSettings::IniFormat);
    EXPECT_EQ(saved.value("Game/Name1").toString(), QStringLiteral("Alena"));
    EXPECT_EQ(saved.value("Game/Name2").toString(), QString::fromUtf8(GetParam().defaultName2));
    EXPECT_EQ(saved.value("Game/Speed").toInt(), 700);
}

INSTANTIATE_TEST_SUITE_P(Locales, KaruvoProgram,
                         ::testing::Values(LocaleCase{"unset", "C.UTF-8", "Hráč 2"},
                                           LocaleCase{"czech", "cs_CZ.UTF-8", "Hráč 2"},
                                           LocaleCase{"english", "en_US.UTF-8", "Hráč 2"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Under a scale factor of 2 the board is drawn from the art made for it: the card backs are
// the double-size picture, not an enlarged 64-pixel one.
TEST(KaruvoProgramAtScaleTwo, DrawsCardBacksFromDoubleSizeArt) {
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    const QString board = config.filePath("board.png");
    QProcess karuvo;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", config.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("QT_SCALE_FACTOR", "2");
    environment.insert("KARUVO_REPLAY", QStringLiteral("grab %1; quit").arg(board));
    karuvo.setProcessEnvironment(environment);
    karuvo.start(QStringLiteral(KARUVO_PROGRAM), {});
    ASSERT_TRUE(karuvo.waitForFinished(30000)) << "Karuvo did not quit";
    EXPECT_EQ(karuvo.exitCode(), 0) << karuvo.readAllStandardError().toStdString();

    const QImage shown = QImage(board).convertToFormat(QImage::Format_RGB32);
    const QImage art = QImage(QStringLiteral(KARUVO_PICTURES "/133-back@2x.png"))
                           .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(art.size(), QSize(128, 128));
    EXPECT_EQ(shown.copy(2 * (20 + 66 * 3), 2 * (20 + 66 * 5), 128, 128), art);
}

// Up to its first paint the program reads its pictures as PNG only: no image plugin, nor the
// libraries behind one, is loaded (the menu bar's overflow button would have loaded them all).
TEST(KaruvoProgramStartUp, LoadsNoImagePluginBeforeItsFirstPaint) {
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    QProcess karuvo;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", config.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("KARUVO_QUIT_AFTER_FIRST_PAINT", "1");
    environment.insert("QT_DEBUG_PLUGINS", "1");
    karuvo.setProcessEnvironment(environment);
    karuvo.start(QStringLiteral(KARUVO_PROGRAM), {});
    ASSERT_TRUE(karuvo.waitForFinished(30000)) << "Karuvo did not quit";
    const QString said = QString::fromLocal8Bit(karuvo.readAllStandardError());
    EXPECT_EQ(karuvo.exitCode(), 0) << said.toStdString();
    QStringList loaded;
    for (const QString& line : said.split(QLatin1Char('\n'))) {
        if (line.endsWith(QStringLiteral("\" loaded library")))
            loaded << line;
    }
    // The platform plugin shows that the loader reports what it loads.
    EXPECT_EQ(loaded.filter(QStringLiteral("platforms/libqoffscreen.so")).size(), 1)
        << said.toStdString();
    EXPECT_EQ(loaded.filter(QStringLiteral("imageformats/")), QStringList()) << said.toStdString();
}

// Without a window system to reach the program says so in a line of its own and ends with
// status 2, not with the abort of a crash.
TEST(KaruvoProgramWithoutDisplay, SaysSoAndEndsWithStatusTwo) {
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    QProcess karuvo;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(variable);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("XDG_CONFIG_HOME", config.path());
    karuvo.setProcessEnvironment(environment);
    karuvo.start(QStringLiteral(KARUVO_PROGRAM), {});
    ASSERT_TRUE(karuvo.waitForFinished(30000)) << "Karuvo did not end";
    const QString said = QString::fromLocal8Bit(karuvo.readAllStandardError());
    EXPECT_EQ(karuvo.exitStatus(), QProcess::NormalExit) << said.toStdString();
    EXPECT_EQ(karuvo.exitCode(), 2) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("karuvo: no display"))) << said.toStdString();
    // Nothing was played, so nothing was saved.
    EXPECT_FALSE(QFileInfo::exists(config.filePath("Karuvo by Vandrel/Karuvo.conf")));
}

// The program in a settings folder of its own, quitting after its first paint. One that has not
// ended when the deadline comes (a start-up that hangs, a box at exit that nobody answers) is
// killed, so that the test fails instead of stalling.
struct ProgramRun {
    bool endedByItself;
    int exitCode;
    QString said; // standard error
};
ProgramRun runToFirstPaint(const QString& configFolder) {
    QProcess karuvo;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", configFolder);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("KARUVO_QUIT_AFTER_FIRST_PAINT", "1");
    karuvo.setProcessEnvironment(environment);
    karuvo.start(QStringLiteral(KARUVO_PROGRAM), {});
    const bool ended = karuvo.waitForFinished(30000);
    if (!ended) {
        karuvo.kill();
        karuvo.waitForFinished();
    }
    return {ended, karuvo.exitCode(), QString::fromLocal8Bit(karuvo.readAllStandardError())};
}

QStringList linesNaming(const QString& said, const QString& file) {
    return said.split(QLatin1Char('\n')).filter(file);
}

// What stands at a path, the link itself and what it leads to: two looks that match are the same
// thing, untouched in kind and not replaced.
std::pair<struct stat, struct stat> lookAt(const QString& path) {
    struct stat link {};
    struct stat target {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &link), 0) << path.toStdString();
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &target), 0) << path.toStdString();
    return {link, target};
}

bool sameThing(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_mode == b.st_mode;
}

// Something other than a regular file where the settings go, made in the settings' folder; false
// where the test cannot make it.
struct InTheWay {
    const char* name;
    std::function<bool(const QString& configFolder, const QString& file)> make;
};

void PrintTo(const InTheWay& c, std::ostream* out) {
    *out << c.name;
}

// A device the test may lose: a node of its own where it may make one, since the superuser could
// replace the system's own through the link; a user who may not make one cannot replace
// /dev/null either.
QString deviceToLinkTo(const QString& configFolder) {
    const QString own = configFolder + QStringLiteral("/null");
    if (::mknod(QFile::encodeName(own).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        return own;
    return geteuid() == 0 ? QString() : QStringLiteral("/dev/null");
}

class KaruvoProgramWithSettingsInTheWay : public ::testing::TestWithParam<InTheWay> {};

// The game starts with its defaults instead of blocking on it, says once why, and neither writes
// through it nor puts anything beside it; and at exit, which the line already explained, no box
// waits for an answer.
TEST_P(KaruvoProgramWithSettingsInTheWay, StartsSaysWhyOnceAndLeavesItAlone) {
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    const QString folder = config.filePath("Karuvo by Vandrel");
    const QString file = folder + QStringLiteral("/Karuvo.conf");
    ASSERT_TRUE(QDir().mkpath(folder));
    if (!GetParam().make(config.path(), file))
        GTEST_SKIP() << "cannot make " << GetParam().name << " here";
    const auto before = lookAt(file);

    const ProgramRun run = runToFirstPaint(config.path());
    ASSERT_TRUE(run.endedByItself) << "Karuvo hung: " << run.said.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.said.toStdString();
    EXPECT_EQ(linesNaming(run.said, file).size(), 1) << run.said.toStdString();
    const auto after = lookAt(file);
    EXPECT_TRUE(sameThing(before.first, after.first));
    EXPECT_TRUE(sameThing(before.second, after.second));
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
              QStringList{QStringLiteral("Karuvo.conf")});
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KaruvoProgramWithSettingsInTheWay,
    ::testing::Values(InTheWay{"fifo",
                               [](const QString&, const QString& file) {
                                   return ::mkfifo(QFile::encodeName(file).constData(), 0600) == 0;
                               }},
                      InTheWay{"folder", [](const QString&,
                                            const QString& file) { return QDir().mkpath(file); }},
                      InTheWay{"link_to_device",
                               [](const QString& configFolder, const QString& file) {
                                   const QString device = deviceToLinkTo(configFolder);
                                   return !device.isEmpty() && QFile::link(device, file);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

// A settings file of random bytes is read as far as it goes and written over at exit, and the
// program does not claim that it could not save.
TEST(KaruvoProgramWithGarbledSettings, WritesThemOverWithoutAWord) {
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    const QString file = config.filePath("Karuvo by Vandrel/Karuvo.conf");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    {
        QFile garbage(file);
        ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
        std::mt19937 bits(1);
        for (int i = 0; i < 4096; ++i)
            garbage.putChar(static_cast<char>(bits() & 0xff));
    }

    const ProgramRun run = runToFirstPaint(config.path());
    ASSERT_TRUE(run.endedByItself) << "Karuvo did not quit: " << run.said.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.said.toStdString();
    EXPECT_EQ(linesNaming(run.said, file), QStringList()) << run.said.toStdString();
    const QSettings saved(file, QSettings::IniFormat);
    EXPECT_EQ(saved.value("Game/Name1").toString(), QStringLiteral("Hráč 1"));
    EXPECT_EQ(saved.value("Game/Speed").toInt(), 2000);
}

} // namespace
