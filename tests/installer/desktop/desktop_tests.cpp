// The installer program on a real X server under a real window manager (see
// under_window_manager.sh), driven from outside the way a user drives it: through the window
// manager's close requests and what the windows show. Only a real window system delivers a close
// request as a message among the window's other input, and only a window manager adds a frame.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
// Last: Xlib's macros (None, Bool, ...) would clash with names in the headers above.
#include "x11/X11Windows.h"

namespace {

namespace x11 = testsupport::x11;
using x11::Bounds;
using x11::outerBounds;
using x11::sendCloseRequest;

constexpr const char* kCaption = "Tarvendi instalacni program v.1.02 beta";
constexpr const char* kFaultCaption = "ERROR";
// A run ended from outside before its script ended it.
constexpr int kStoppedStatus = 4;
// The error report is captioned with the application's name, which Qt takes from the program's.
const std::string kErrorReportCaption = QFileInfo(INSTALLER_PROGRAM).fileName().toStdString();

// Windows come and go while the tree is walked (the installer's boxes, the window manager's own);
// a request about one that is gone fails, which Xlib's default handler would turn into an exit.
int ignoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

Window findNamedWindow(Display* display, const char* name) {
    return x11::findWindow(display, DefaultRootWindow(display),
                           [name](Display* d, Window w) { return x11::hasName(d, w, name); });
}

// The installer started in a folder of the test's own, with the X server the test talks to.
class DesktopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr) << "no X server (run under under_window_manager.sh)";
        XSetErrorHandler(ignoreXErrors);
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override {
        if (installer.state() != QProcess::NotRunning) {
            installer.kill();
            installer.waitForFinished();
        }
        if (display)
            XCloseDisplay(display);
    }

    void writeFile(const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray readFile(const QString& name) {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void start(const QStringList& arguments = {}) {
        installer.setWorkingDirectory(folder.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "xcb");
        installer.setProcessEnvironment(environment);
        installer.start(INSTALLER_PROGRAM, arguments);
        ASSERT_TRUE(installer.waitForStarted());
    }
    // True once the run's log (run.log in the folder) holds a line with `text`.
    bool awaitLogLine(const char* text, int timeoutMs = 10000) {
        for (QDeadlineTimer deadline(timeoutMs); !deadline.hasExpired(); QThread::msleep(20)) {
            if (readFile("run.log").contains(text))
                return true;
        }
        return false;
    }
    Window awaitWindow(const char* caption, int timeoutMs = 10000) {
        Window window = 0;
        for (QDeadlineTimer deadline(timeoutMs); !window && !deadline.hasExpired();
             QThread::msleep(20))
            window = findNamedWindow(display, caption);
        return window;
    }
    bool awaitViewable(Window window, int timeoutMs = 10000) {
        for (QDeadlineTimer deadline(timeoutMs); !deadline.hasExpired(); QThread::msleep(20)) {
            if (x11::isViewable(display, window))
                return true;
        }
        return false;
    }
    // The window's outer bounds once they are `expected`, or as they are when the time is up: a
    // busy machine may keep the window manager from answering for seconds.
    Bounds awaitOuterBounds(Window window, const Bounds& expected, int timeoutMs = 30000) {
        Bounds outer;
        for (QDeadlineTimer deadline(timeoutMs); !deadline.hasExpired(); QThread::msleep(20)) {
            outer = outerBounds(display, window);
            if (outer == expected)
                break;
        }
        return outer;
    }
    // True when the installer ended by itself within the time; it is killed otherwise.
    bool awaitExit(int timeoutMs = 5000) { return installer.waitForFinished(timeoutMs); }
    std::string standardError() { return installer.readAllStandardError().toStdString(); }

    Display* display = nullptr;
    QTemporaryDir folder;
    QProcess installer;
};

TEST_F(DesktopTest, CloseBoxEndsAScriptThatLoopsForever) {
    writeFile("install.ini", "~ loops forever\r\n^again\r\nj \"again\"\r\n");
    start();
    const Window window = awaitWindow(kCaption);
    ASSERT_NE(window, 0u) << "the installer showed no window";
    EXPECT_FALSE(installer.waitForFinished(300)); // the script never ends by itself

    sendCloseRequest(display, window);
    ASSERT_TRUE(awaitExit()) << "the close box did not end the installer";
    EXPECT_EQ(installer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(installer.exitCode(), kStoppedStatus) << "a run cut short is no success";
    EXPECT_NE(standardError().find("stopped before its script ended: its window was closed"),
              std::string::npos);
}

// Whatever ends a run from outside while a loop copies a big file over an older copy, the run
// ends promptly with the stopped status and says why; the destination is whole (the old file or a
// finished copy, never a part) and no temporary file is left beside it; the log says the same.
TEST_F(DesktopTest, RunStoppedFromOutsideLosesNothing) {
    struct Case {
        const char* what;
        std::function<void(QProcess&, Display*, Window)> stop;
        const char* why;
    };
    const auto signal = [](int number) {
        return [number](QProcess& process, Display*, Window) {
            ::kill(pid_t(process.processId()), number);
        };
    };
    const Case cases[] = {
        {"the close box", [](QProcess&, Display* d, Window w) { sendCloseRequest(d, w); },
         "its window was closed"},
        {"SIGTERM", signal(SIGTERM), "a signal"},
        {"SIGINT", signal(SIGINT), "a signal"},
        {"SIGHUP", signal(SIGHUP), "a signal"},
        {"the window destroyed by another client",
         [](QProcess&, Display* d, Window w) {
             XDestroyWindow(d, w);
             XSync(d, False);
         },
         "its window was destroyed by another program"},
        {"the connection to the X server closed",
         [](QProcess&, Display* d, Window w) {
             XKillClient(d, w);
             XSync(d, False);
         },
         "the connection to the display was lost"},
    };
    const QByteArray big = QByteArray(48 << 20, 'b');
    writeFile("big.bin", big);
    writeFile("install.ini", "~ copies for ever\r\n^again\r\np 6 \"big.bin,out.bin\"\r\n"
                             "j \"again\"\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("out.bin", "the complete old copy");
        QFile::remove(folder.filePath("run.log"));
        start({"--log", "run.log"});
        const Window window = awaitWindow(kCaption);
        ASSERT_NE(window, 0u) << "the installer showed no window";
        ASSERT_TRUE(awaitLogLine("copy: ")) << "no copy started";
        c.stop(installer, display, window);
        ASSERT_TRUE(awaitExit(10000)) << "the installer went on";
        EXPECT_EQ(installer.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(installer.exitCode(), kStoppedStatus);
        EXPECT_NE(standardError().find(c.why), std::string::npos);
        const QByteArray out = readFile("out.bin");
        EXPECT_TRUE(out == "the complete old copy" || out == big) << out.size() << " bytes";
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  QStringList({"big.bin", "install.ini", "out.bin", "run.log"}));
        const QList<QByteArray> log = readFile("run.log").trimmed().split('\n');
        EXPECT_TRUE(log.last().contains("end: status 4") && log.last().contains(c.why))
            << log.last().toStdString();
    }
}

// p1 and p2 set the outer bounds, frame and title bar included, whatever the window manager's
// frame measures; a window at (0,0) keeps its title bar on the screen.
TEST_F(DesktopTest, WindowTakesExactOuterBoundsUnderTheWindowManager) {
    struct Case {
        QByteArray script;
        Bounds outer;
    };
    const Case cases[] = {
        {"p 1 \"640,480\"\r\np 2 \"100,50\"\r\ns\r\n", {100, 50, 640, 480}},
        {"p 1 \"1000,300\"\r\np 2 \"0,0\"\r\ns\r\n", {0, 0, 1000, 300}},
        {"p 2 \"30,40\"\r\np 1 \"300,200\"\r\ns\r\n", {30, 40, 300, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script.toStdString());
        writeFile("install.ini", c.script);
        start();
        const Window window = awaitWindow(kCaption);
        ASSERT_NE(window, 0u) << "the installer showed no window";
        EXPECT_EQ(awaitOuterBounds(window, c.outer), c.outer);
        // And it stays there: nothing moves it once the window manager has framed it.
        QThread::msleep(300);
        EXPECT_EQ(outerBounds(display, window), c.outer);
        sendCloseRequest(display, window);
        ASSERT_TRUE(awaitExit());
    }
}

// At the start of a session the window manager may take over the screen at the very moment the
// installer maps its window; the window must appear all the same. (Its exact bounds are the other
// tests' business: a window manager still starting may also drop a resize request unanswered.)
// Which moment loses the race depends on the machine, so the installer starts at several moments of
// the manager's start.
TEST_F(DesktopTest, WindowAppearsWhileTheWindowManagerStarts) {
    const QString windowManager = qEnvironmentVariable("START_WINDOW_MANAGER");
    if (windowManager.isEmpty())
        GTEST_SKIP() << "needs START_WINDOW_MANAGER and a display without a window manager";
    writeFile("install.ini", "p 1 \"640,480\"\r\np 2 \"100,50\"\r\ns\r\n");
    for (int delayMs = 0; delayMs <= 100; delayMs += 10) {
        SCOPED_TRACE(delayMs);
        QProcess manager;
        manager.start(windowManager, {});
        QThread::msleep(delayMs);
        start();
        ASSERT_TRUE(manager.waitForStarted());
        const Window window = awaitWindow(kCaption);
        ASSERT_NE(window, 0u) << "the installer made no window";
        EXPECT_TRUE(awaitViewable(window)) << "the window never appeared";
        installer.kill();
        installer.waitForFinished();
        manager.terminate();
        manager.waitForFinished();
    }
}

// A loop over a missing picture raises a new error report right after each OK; the main window's
// close box must still end it all.
TEST_F(DesktopTest, CloseBoxEndsTheInstallerWhileReportsKeepComing) {
    writeFile("install.ini", "~\r\n^l\r\np 3 \"missing.bmp,0,0\"\r\nj \"l\"\r\n");
    start();
    const Window window = awaitWindow(kCaption);
    ASSERT_NE(window, 0u) << "the installer showed no window";
    ASSERT_NE(awaitWindow(kErrorReportCaption.c_str()), 0u) << "no error report";

    sendCloseRequest(display, window);
    ASSERT_TRUE(awaitExit()) << "the close box was ignored while a report was open";
    EXPECT_EQ(installer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(installer.exitCode(), 1) << "an error was reported";
}

// After a fault report the installer ends with status 1 and one line on standard error naming the
// line, the command and the cause; the box keeps its own text.
TEST_F(DesktopTest, FaultReportEndsWithStatusOneAndOneLineOnStderr) {
    struct Case {
        const char* what;
        QByteArray script; // empty: no install.ini at all
        std::string line;
    };
    const Case cases[] = {
        {"a copy into a missing folder", "~ copy\r\np 6 \"x.txt,target\\x.txt\"\r\nt\r\n",
         "install.ini:2:6: error: p 6: cannot create \"target\\x.txt\": No such file or "
         "directory\n"},
        {"no install.ini", "", "install.ini: No such file or directory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(folder.filePath("install.ini"));
        writeFile("x.txt", "x");
        if (!c.script.isEmpty())
            writeFile("install.ini", c.script);
        start();
        const Window box = awaitWindow(kFaultCaption);
        ASSERT_NE(box, 0u) << "no fault report";
        sendCloseRequest(display, box); // the box's own close box answers it like OK
        ASSERT_TRUE(awaitExit()) << "the installer went on after its fault report";
        EXPECT_EQ(installer.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(installer.exitCode(), 1);
        const std::string errors = standardError();
        EXPECT_NE(errors.find(c.line), std::string::npos) << errors;
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
