// The built installer program run the way a user runs it: in a folder holding install.ini, with
// nothing but the exit to tell how it went.
#include "CommandLine.h"
#include "RunningInstaller.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace installer {
namespace {

QByteArray everyByteValue(int length) {
    QByteArray bytes(length, '\0');
    for (int i = 0; i < length; ++i)
        bytes[i] = static_cast<char>(i * 7 % 256);
    return bytes;
}

struct ProgramRun {
    int exitCode = -1;
    bool crashed = true;
};

ProgramRun runInstaller(const QString& folder) {
    QProcess process;
    process.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(environment);
    process.start(INSTALLER_PROGRAM, {});
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitCode(), process.exitStatus() != QProcess::NormalExit};
}

TEST(InstallerProgram, CopiesFilesAndExitsCleanlyAfterT) {
    const QByteArray data = everyByteValue(5000);
    struct Case {
        const char* what;
        std::string script;
    };
    const Case cases[] = {
        {"t at the end", "~ copy and quit\r\n"
                         "p 6 \"data\\payload.bin,out\\payload.bin\"\r\n"
                         "p 6 \"empty.txt,out\\empty.txt\"\r\n"
                         "t\r\n"},
        {"t before the copies: the run still ends first",
         "t\r\n"
         "p 6 \"data\\payload.bin,out\\payload.bin\"\r\n"
         "p 6 \"empty.txt,out\\empty.txt\"\r\n"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath("data"));
        ASSERT_TRUE(QDir(dir.path()).mkpath("out"));
        ASSERT_TRUE(test::writeFile(dir.filePath("data/payload.bin"), data.toStdString()));
        ASSERT_TRUE(test::writeFile(dir.filePath("empty.txt"), ""));
        ASSERT_TRUE(test::writeFile(dir.filePath("install.ini"), c.script));

        const ProgramRun run = runInstaller(dir.path());
        EXPECT_FALSE(run.crashed) << c.what;
        EXPECT_EQ(run.exitCode, 0) << c.what;
        EXPECT_EQ(test::readFile(dir.filePath("out/payload.bin")), data) << c.what;
        EXPECT_TRUE(QFile::exists(dir.filePath("out/empty.txt"))) << c.what;
        EXPECT_EQ(QFileInfo(dir.filePath("out/empty.txt")).size(), 0) << c.what;
    }
}

struct Output {
    int exitCode = -1;
    bool crashed = true;
    QByteArray out;
    QByteArray err;
};

Output runWith(const QStringList& arguments, const QProcessEnvironment& environment,
               const QString& folder = {}) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(INSTALLER_PROGRAM, arguments);
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitCode(), process.exitStatus() != QProcess::NormalExit,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

// --help and --version print and end before any window.
TEST(InstallerProgram, HelpAndVersionPrintAndExitWithoutAWindow) {
    QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
    noDisplay.remove("DISPLAY");
    noDisplay.remove("WAYLAND_DISPLAY");
    noDisplay.insert("QT_QPA_PLATFORM", "xcb");
    const Output help = runWith({"--help"}, noDisplay);
    EXPECT_FALSE(help.crashed);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: tarvendi-installer")) << help.out.toStdString();
    const Output version = runWith({"--version"}, noDisplay);
    EXPECT_FALSE(version.crashed);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, QByteArray("tarvendi-installer ") + INSTALLER_VERSION + "\n");
}

// Without a display the program says so and ends with a status of its own, not an abort.
TEST(InstallerProgram, NoDisplayIsAClearMessageAndAnExitStatus) {
    QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
    noDisplay.remove("DISPLAY");
    noDisplay.remove("WAYLAND_DISPLAY");
    noDisplay.insert("QT_QPA_PLATFORM", "xcb");
    const Output run = runWith({}, noDisplay);
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.exitCode, kNoDisplayStatus);
    EXPECT_TRUE(run.err.contains(kNoDisplayMessage)) << run.err.toStdString();
}

// --check reads install.ini of the current folder, or the file it is given, without a display: its
// findings go to standard output and its status says whether there were errors.
TEST(InstallerProgram, CheckListsFindingsWithoutADisplay) {
    QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
    noDisplay.remove("DISPLAY");
    noDisplay.remove("WAYLAND_DISPLAY");
    noDisplay.insert("QT_QPA_PLATFORM", "xcb");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(test::writeFile(dir.filePath("install.ini"),
                                "p 6 \"install.ini,copied\"\r\nj \"nowhere\"\r\n"));
    ASSERT_TRUE(test::writeFile(dir.filePath("clean.ini"), "~ nothing\r\nt\r\n"));

    const Output faulty = runWith({"--check"}, noDisplay, dir.path());
    EXPECT_FALSE(faulty.crashed);
    EXPECT_EQ(faulty.exitCode, 1);
    EXPECT_EQ(faulty.out, "install.ini:2:4: error: j: no label 'nowhere'\n"
                          "install.ini: 1 error, 0 warnings\n");
    EXPECT_EQ(faulty.err, "");
    EXPECT_FALSE(QFile::exists(dir.filePath("copied"))); // the copy that a run would make

    const Output clean = runWith({"--check", "clean.ini"}, noDisplay, dir.path());
    EXPECT_EQ(clean.exitCode, 0);
    EXPECT_EQ(clean.out, "");

    const Output missing = runWith({"--check", "none.ini"}, noDisplay, dir.path());
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.startsWith("none.ini: cannot be read")) << missing.err.toStdString();
}

// --trace runs the script as usual and writes each command, its line and its resolved fields.
TEST(InstallerProgram, TraceWritesEachCommandAsItRuns) {
    QProcessEnvironment offscreen = QProcessEnvironment::systemEnvironment();
    offscreen.insert("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(test::writeFile(dir.filePath("install.ini"),
                                "~ count\r\np 4 \"int,n,5\"\r\na 3 \"n,^n,1\"\r\n"
                                "p 4 \"str,answer,ano\"\r\ni \"^answer,ano,yes,no\"\r\n^no\r\n"
                                "p 1 \"1,1\"\r\n^yes\r\nt\r\n"));
    const Output run = runWith({"--trace"}, offscreen, dir.path());
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.exitCode, 0);
    // Qt may say things of its own on standard error; the trace's lines are those of the script.
    QByteArray trace;
    for (const QByteArray& line : run.err.split('\n'))
        if (line.startsWith("install.ini:"))
            trace += line + '\n';
    EXPECT_EQ(trace, "install.ini:2:1: p 4 \"int,n,5\"\n"
                     "install.ini:3:1: a 3 \"n,^n=5,1\"\n"
                     "install.ini:4:1: p 4 \"str,answer,ano\"\n"
                     "install.ini:5:1: i \"^answer=ano,ano,yes,no\"\n"
                     "install.ini:9:1: t\n");
}

QProcessEnvironment withoutDisplay() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    // Were an application object made, it would try this platform and abort.
    environment.insert("QT_QPA_PLATFORM", "xcb");
    return environment;
}

// An option the program does not know ends it with the usage before the script runs: the
// install.ini of the current folder, which would copy a file, must not.
TEST(InstallerProgram, UnknownOptionsEndWithTheUsageAndRunNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(
        test::writeFile(dir.filePath("install.ini"), "p 6 \"install.ini,copied\"\r\nt\r\n"));
    for (const QStringList& arguments :
         {QStringList{"-x"}, QStringList{"--hlep"}, QStringList{"--headless", "--clik", "ok"},
          QStringList{"--click", "ok"}, QStringList{"--check", "install.ini", "extra"}}) {
        const Output run = runWith(arguments, withoutDisplay(), dir.path());
        const std::string what = arguments.join(' ').toStdString();
        EXPECT_FALSE(run.crashed) << what;
        EXPECT_EQ(run.exitCode, kUsageStatus) << what;
        EXPECT_TRUE(run.err.contains("Usage: tarvendi-installer")) << what;
        EXPECT_EQ(run.out, "") << what;
        EXPECT_FALSE(QFile::exists(dir.filePath("copied"))) << what;
    }
}

// A script named on the command line runs in its own folder, wherever the program was started:
// its relative names are that folder's.
TEST(InstallerProgram, ANamedScriptRunsInItsFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath("setup/data"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("elsewhere"));
    ASSERT_TRUE(test::writeFile(dir.filePath("setup/install.ini"),
                                "p 6 \"data\\a.txt,copied.txt\"\r\nt\r\n"));
    ASSERT_TRUE(test::writeFile(dir.filePath("setup/data/a.txt"), "bytes"));
    QProcessEnvironment offscreen = QProcessEnvironment::systemEnvironment();
    offscreen.insert("QT_QPA_PLATFORM", "offscreen");
    for (const QString& named : {dir.filePath("setup/install.ini"), QString("../setup")}) {
        QFile::remove(dir.filePath("setup/copied.txt"));
        const Output run = runWith({named}, offscreen, dir.filePath("elsewhere"));
        EXPECT_FALSE(run.crashed) << named.toStdString();
        EXPECT_EQ(run.exitCode, 0) << named.toStdString() << run.err.toStdString();
        EXPECT_EQ(test::readFile(dir.filePath("setup/copied.txt")), "bytes") << named.toStdString();
    }
    EXPECT_TRUE(QDir(dir.filePath("elsewhere")).isEmpty());

    const Output wrongName = runWith({dir.filePath("setup/data/a.txt")}, offscreen, dir.path());
    EXPECT_EQ(wrongName.exitCode, kUsageStatus);
    EXPECT_TRUE(wrongName.err.contains("a script must be named install.ini"))
        << wrongName.err.toStdString();
}

// The whole example installation with no display at all: a typed folder, two clicks, the files
// in the folder; the log a run appends to, and a wait with no click left.
TEST(InstallerProgram, HeadlessInstallsTheExampleWithoutADisplay) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath("chosen"));
    const QString example = INSTALLER_EXAMPLE_DIR;
    const Output run =
        runWith({"--headless", "--log", "run.log", "--type", "cil=" + dir.filePath("chosen"),
                 "--click", "dalsi", "--click", "dalsi", example},
                withoutDisplay(), dir.path());
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, "");
    for (const char* file : {"ctime.txt", "pravidla.txt"})
        EXPECT_EQ(test::readFile(dir.filePath(QString("chosen/") + file)),
                  test::readFile(example + "/data/" + file))
            << file;
    const QByteArray log = test::readFile(dir.filePath("run.log"));
    EXPECT_TRUE(log.contains("Z install.ini:13:1: i \"^slozka=" + dir.filePath("chosen").toUtf8()))
        << log.toStdString();
    EXPECT_TRUE(log.contains("Z end: status 0\n")) << log.toStdString();

    const Output waits = runWith({"--headless", example}, withoutDisplay(), dir.path());
    EXPECT_FALSE(waits.crashed);
    EXPECT_EQ(waits.exitCode, 3);
    EXPECT_TRUE(
        waits.err.contains("no --click is left; it could take --click dalsi, --click zrusit\n"))
        << waits.err.toStdString();
}

} // namespace
} // namespace installer
