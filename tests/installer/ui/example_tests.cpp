// The example installation of examples/installer, run in a copy and driven to its end the way a
// user would: reading the screens, typing the folder, clicking the buttons.
#include "MessageBoxAnswerer.h"
#include "Pictures.h"
#include "RunningInstaller.h"

#include <QDirIterator>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace installer {
namespace {

using test::RunningInstaller;
using test::waitFor;

// Copies the example as it ships: what a user's run installed into its target folder stays behind,
// so running the example by hand never changes what the tests see.
void copyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    const QString installed = QDir(from).filePath("target") + "/";
    QDirIterator entries(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString source = entries.next();
        const QString target = to + "/" + QDir(from).relativeFilePath(source);
        if (source.startsWith(installed) && entries.fileName() != ".gitignore")
            continue;
        if (entries.fileInfo().isDir())
            QDir().mkpath(target);
        else
            QFile::copy(source, target);
    }
}

class ExampleInstallation : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        copyFolder(INSTALLER_EXAMPLE_DIR, example());
        ASSERT_TRUE(QFile::exists(example() + "/install.ini"));
    }
    QString example() const { return dir.filePath("example"); }
    QByteArray payload(const char* name) const {
        return test::readFile(example() + "/data/" + name);
    }

    // The welcome screen: the picture, the folder box and the two buttons.
    static void expectWelcomeScreen(RunningInstaller& installer) {
        auto* folder = installer.awaitControl<QLineEdit>("cil");
        ASSERT_NE(folder, nullptr);
        EXPECT_EQ(folder->text(), "target");
        auto* next = installer.awaitControl<QPushButton>("dalsi");
        auto* cancel = installer.awaitControl<QPushButton>("zrusit");
        ASSERT_TRUE(next && cancel);
        EXPECT_EQ(next->text(), QString::fromUtf8("Další >"));
        EXPECT_EQ(cancel->text(), QString::fromUtf8("Zrušit"));
        ASSERT_TRUE(installer.awaitWaiting());
    }

    void expectPayloadIn(const QString& folder) const {
        for (const char* name : {"ctime.txt", "pravidla.txt"}) {
            EXPECT_FALSE(payload(name).isEmpty()) << name;
            EXPECT_EQ(test::readFile(folder + "/" + name), payload(name)) << name;
        }
    }

    static void finish(RunningInstaller& installer) {
        auto* next = installer.control<QPushButton>("dalsi");
        ASSERT_NE(next, nullptr);
        ASSERT_TRUE(waitFor([&] { return next->text() == QString::fromUtf8("Dokončit"); }));
        EXPECT_EQ(installer.control<QLineEdit>("cil"), nullptr);
        EXPECT_EQ(installer.control<QPushButton>("zrusit"), nullptr);
        ASSERT_TRUE(installer.awaitWaiting());
        QTest::mouseClick(next, Qt::LeftButton);
        EXPECT_TRUE(waitFor([&] { return installer.window.isClosed(); }));
    }

    QTemporaryDir dir;
    test::MessageBoxAnswerer answerer; // none expected; a fault must not hang the test
};

TEST_F(ExampleInstallation, CopiesThePayloadIntoTheOfferedFolder) {
    RunningInstaller installer(example());
    expectWelcomeScreen(installer);
    QTest::mouseClick(installer.control<QPushButton>("dalsi"), Qt::LeftButton);
    finish(installer);
    expectPayloadIn(example() + "/target");
    EXPECT_TRUE(answerer.shown().empty());
}

// Asks again for an empty folder then copies where the user says.
TEST_F(ExampleInstallation, AsksAgainForAnEmptyFolder) {
    const QString chosen = QString::fromUtf8("cílová složka");
    ASSERT_TRUE(QDir(example()).mkdir(chosen));
    RunningInstaller installer(example());
    expectWelcomeScreen(installer);
    auto* folder = installer.control<QLineEdit>("cil");
    auto* next = installer.control<QPushButton>("dalsi");

    folder->clear();
    QTest::mouseClick(next, Qt::LeftButton);
    ASSERT_TRUE(installer.awaitWaiting());
    test::settle();
    ASSERT_FALSE(installer.window.ticking()) << "the script waits for the user and nothing else";
    EXPECT_TRUE(QDir(example() + "/target").entryList(QDir::Files).isEmpty());
    // The picture now asks for a folder (it has a warmer background than the welcome one).
    EXPECT_EQ(test::shownAt(installer.window.widget(), 260, 15), QColor(246, 226, 200));

    folder->setFocus();
    test::typeText(*folder, chosen);
    QTest::mouseClick(next, Qt::LeftButton);
    finish(installer);
    expectPayloadIn(example() + "/" + chosen);
    EXPECT_TRUE(answerer.shown().empty());
}

// "ø" is not in Windows-1250 and arrives as "?": the copy must fail, not land in "j?rgen".
TEST_F(ExampleInstallation, FolderTheCodePageCannotHoldFailsTheCopy) {
    const QString typed = QString::fromUtf8("jørgen");
    ASSERT_TRUE(QDir(example()).mkdir(typed));
    ASSERT_TRUE(QDir(example()).mkdir("j?rgen"));
    RunningInstaller installer(example());
    expectWelcomeScreen(installer);
    auto* folder = installer.control<QLineEdit>("cil");
    folder->clear();
    folder->setFocus();
    test::typeText(*folder, typed);
    QTest::mouseClick(installer.control<QPushButton>("dalsi"), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return installer.window.isClosed(); }));
    ASSERT_EQ(answerer.shown().size(), 1u);
    EXPECT_EQ(answerer.shown()[0].caption, "ERROR");
    EXPECT_TRUE(installer.interpreter.anyReportShown());
    EXPECT_EQ(QDir(example() + "/j?rgen").entryList(QDir::Files), QStringList());
    EXPECT_EQ(QDir(example() + "/" + typed).entryList(QDir::Files), QStringList());
}

TEST_F(ExampleInstallation, CancelEndsWithoutCopying) {
    RunningInstaller installer(example());
    expectWelcomeScreen(installer);
    QTest::mouseClick(installer.control<QPushButton>("zrusit"), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return installer.window.isClosed(); }));
    EXPECT_EQ(QDir(example() + "/target").entryList(QDir::Files), QStringList());
}

} // namespace
} // namespace installer
