// The window's close box on a real X server (run under xvfb-run): it must end the installer even
// while the script loops forever. Only a real window system delivers the close request the way a
// window manager does, as a message among the window's other input.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstring>
#include <gtest/gtest.h>
// Last: Xlib's macros (None, Bool, ...) would clash with names in the headers above.
#include <X11/Xlib.h>

namespace {

constexpr const char* kCaption = "Tarvendi instalacni program v.1.02 beta";

Window findWindow(Display* display, Window window, const char* name) {
    char* windowName = nullptr;
    if (XFetchName(display, window, &windowName) && windowName) {
        const bool match = std::strcmp(windowName, name) == 0;
        XFree(windowName);
        if (match)
            return window;
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i)
        found = findWindow(display, children[i], name);
    if (children)
        XFree(children);
    return found;
}

// What a window manager sends when the user clicks the close box.
void sendCloseRequest(Display* display, Window window) {
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

TEST(InstallerCloseBox, EndsAScriptThatLoopsForever) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "no X server (run under xvfb-run)";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile script(folder.filePath("install.ini"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("~ loops forever\r\n^again\r\nj \"again\"\r\n");
    script.close();

    QProcess installer;
    installer.setWorkingDirectory(folder.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    installer.setProcessEnvironment(environment);
    installer.start(INSTALLER_PROGRAM, {});
    ASSERT_TRUE(installer.waitForStarted());

    Window window = 0;
    for (QDeadlineTimer deadline(10000); !window && !deadline.hasExpired(); QThread::msleep(20))
        window = findWindow(display, DefaultRootWindow(display), kCaption);
    ASSERT_NE(window, 0u) << "the installer showed no window";
    // Still running: the script never ends by itself.
    EXPECT_FALSE(installer.waitForFinished(300));

    sendCloseRequest(display, window);
    const bool ended = installer.waitForFinished(5000);
    if (!ended)
        installer.kill();
    XCloseDisplay(display);
    ASSERT_TRUE(ended) << "the close box did not end the installer";
    EXPECT_EQ(installer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(installer.exitCode(), 0);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
