// The installer: one window whose 1 ms timer runs install.ini from the current directory.
#include "CommandLine.h"
#include "Interpreter.h"
#include "Trace.h"
#include "ui/qt/LocalFiles.h"
#include "ui/qt/QtWindow.h"

#include <QApplication>
#include <cstdlib>
#include <iostream>

namespace {

// Qt ends the program with an abort when no window system can be reached. Until the application
// stands, a fatal message means exactly that: it is passed on, followed by our own line, and the
// program ends with a status a calling script can tell from a crash.
void reportMissingDisplay(QtMsgType type, const QMessageLogContext&, const QString& message) {
    std::cerr << message.toLocal8Bit().constData() << '\n';
    if (type != QtFatalMsg)
        return;
    std::cerr << installer::kNoDisplayMessage << std::endl;
    std::_Exit(installer::kNoDisplayStatus);
}

} // namespace

int main(int argc, char* argv[]) {
    // Before the application: --check needs no display and must not ask for one.
    installer::RunOptions options;
    if (const auto status = installer::handleCommandLine(argc, argv, std::cout, std::cerr, options))
        return *status;

    const QtMessageHandler previousHandler = qInstallMessageHandler(reportMissingDisplay);
    QApplication app(argc, argv);
    qInstallMessageHandler(previousHandler);
    // Docks and task bars match the window to the installed desktop entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("tarvendi-installer"));

    installer::QtWindow window;
    // The program ends when its window closes, even while a message box of its own is open.
    QObject::connect(&window.widget(), &installer::FormWidget::closed, &app, &QApplication::quit,
                     Qt::QueuedConnection);

    installer::LocalFiles files;
    installer::Interpreter interpreter(window, files);
    window.attach(interpreter);
    installer::ScriptTrace trace(interpreter, std::cerr);
    if (options.trace)
        interpreter.setObserver(&trace);
    interpreter.start();
    window.show();
    const int status = app.exec();
    // A fault report ends the installer, but never as a success.
    return interpreter.anyReportShown() ? EXIT_FAILURE : status;
}
