#pragma once
// The installer as main() puts it together (real window, real interpreter), started in a folder of
// the test's choosing, so a test can watch and click what a user would.

#include "Interpreter.h"
#include "ui/qt/LocalFiles.h"
#include "ui/qt/QtWindow.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <string_view>

namespace installer::test {

inline bool waitFor(const std::function<bool()>& condition, int timeoutMs = 5000) {
    return QTest::qWaitFor(condition, timeoutMs);
}

// Runs every event already queued, posted ones included. Once a window has settled and its timer
// is stopped, nothing more can run until the user does something: that, not a pause, is what
// proves a script stays put.
inline void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Qt's offscreen platform keeps the frame a window was created with, where a window manager
// redraws it when the window's decoration changes; such geometry is checked under openbox
// (installer_ui_tests_openbox) only.
inline bool framesFollowDecorationChanges() {
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

inline bool writeFile(const QString& path, std::string_view bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
               static_cast<qint64>(bytes.size());
}

inline QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Types text the way a keyboard layout delivers it: QTest's key clicks know only ASCII.
inline void typeText(QWidget& target, const QString& text) {
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(&target, &press);
        QApplication::sendEvent(&target, &release);
    }
}

class RunningInstaller {
  public:
    // Starts the installer in `folder`, which holds its install.ini (or, for some tests, not).
    explicit RunningInstaller(const QString& folder) : previousFolder_(QDir::currentPath()) {
        QDir::setCurrent(folder);
        window.attach(interpreter);
        interpreter.start();
        window.show();
    }
    ~RunningInstaller() { QDir::setCurrent(previousFolder_); }
    RunningInstaller(const RunningInstaller&) = delete;
    RunningInstaller& operator=(const RunningInstaller&) = delete;

    template <class Widget> Widget* control(const char* name) {
        return window.widget().findChild<Widget*>(QString::fromLatin1(name));
    }
    // Waits for a visible control of that name, the way a user waits for a screen to appear.
    template <class Widget> Widget* awaitControl(const char* name) {
        Widget* found = nullptr;
        waitFor([&] {
            found = control<Widget>(name);
            return found && found->isVisible();
        });
        return found;
    }
    bool awaitWaiting() {
        return waitFor([&] { return interpreter.waiting() || interpreter.atEnd(); }) &&
               interpreter.waiting();
    }
    bool awaitEnd() {
        return waitFor([&] { return interpreter.atEnd(); });
    }

    const int32_t* intVar(const Bytes& name) const {
        return interpreter.variables().ints().find(name);
    }
    const Bytes* strVar(const Bytes& name) const {
        return interpreter.variables().strs().find(name);
    }

  private:
    QString previousFolder_;

  public:
    QtWindow window;
    LocalFiles files;
    Interpreter interpreter{window, files};
};

} // namespace installer::test
