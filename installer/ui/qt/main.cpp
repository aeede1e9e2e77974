// The installer: one window whose 1 ms timer runs install.ini from the current directory, or the
// same run with no window at all (--headless).
#include "CommandLine.h"
#include "Interpreter.h"
#include "RunEnd.h"
#include "RunLog.h"
#include "files/PendingCopy.h"
#include "ui/headless/DryRun.h"
#include "ui/headless/HeadlessRun.h"
#ifdef INSTALLER_FIRST_PAINT_HOOK
#include "ui/qt/FirstPaintQuit.h"
#endif
#include "ui/qt/LocalFiles.h"
#include "ui/qt/QtWindow.h"
#include "ui/qt/StopSources.h"
#include "ui/qt/Windows1250.h"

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

int runInWindow(int argc, char* argv[], const installer::RunOptions& options,
                installer::RunLog& log) {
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
    if (options.allOrNothing)
        interpreter.setAllOrNothing();
    window.attach(interpreter);
    log.watch(interpreter);
    // The display lost ends the process from inside the toolkit: the copy in progress and the run
    // are ended right there.
    installer::StopSources stops(window.widget(), [&interpreter, &log] {
        installer::PendingCopy::discard();
        std::_Exit(installer::endRun(interpreter, 0, log));
    });
    interpreter.start();
#ifdef INSTALLER_FIRST_PAINT_HOOK
    installer::quitAfterFirstPaintIfAsked(window.widget(), interpreter);
#endif
    window.show();
    return installer::endRun(interpreter, app.exec(), log);
}

installer::Bytes scriptTextOfLocal(const std::string& text) {
    return installer::encodeText(QString::fromLocal8Bit(text));
}

// No application object at all: none is needed, and a display must not be.
int runHeadless(const installer::RunOptions& options, installer::RunLog& log,
                installer::TextSink& out) {
    if (options.dryRun) {
        installer::SystemPlanHost host;
        installer::catchStopSignals();
        return installer::runDryRun(host, installer::localFileName, scriptTextOfLocal, options, log,
                                    out);
    }
    installer::LocalFiles files;
    installer::HeadlessRun run(files, installer::localFileName, scriptTextOfLocal, options.actions,
                               log.faults());
    if (options.allOrNothing)
        run.interpreter().setAllOrNothing();
    log.watch(run.interpreter());
    installer::catchStopSignals();
    return installer::endRun(run.interpreter(), run.run(), log);
}

} // namespace

int main(int argc, char* argv[]) {
    // Before the application: --check needs no display and must not ask for one.
    installer::StdioSink out(stdout);
    installer::StdioSink err(stderr);
    installer::RunOptions options;
    if (const auto status = installer::handleCommandLine(argc, argv, out, err, options))
        return *status;
    // The log's name is the caller's, so it is opened before the script's folder is entered.
    installer::RunLog log(err, options.logFile, options.trace);
    if (options.scriptArgument != 0 &&
        !installer::enterScriptFolder(argv[options.scriptArgument], log.faults()))
        return installer::kUsageStatus;
    log.noteStart();
    return options.headless ? runHeadless(options, log, out)
                            : runInWindow(argc, argv, options, log);
}
