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

Output runWith(const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(INSTALLER_PROGRAM, arguments);
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitCode(), process.exitStatus() != QProcess::NormalExit,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

// --help and --version print and end before any window; other arguments are no business of ours.
TEST(InstallerProgram, HelpAndVersionPrintAndExitWithoutAWindow) {
    QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
    noDisplay.remove("DISPLAY");
    noDisplay.remove("WAYLAND_DISPLAY");
    noDisplay.insert("QT_QPA_PLATFORM", "xcb");
    const Output help = runWith({"--help"}, noDisplay);
    EXPECT_FALSE(help.crashed);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: tarvendi-installer")) << help.out.toStdString();
    const Output version = runWith({"--ignored", "--version"}, noDisplay);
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

} // namespace
} // namespace installer
