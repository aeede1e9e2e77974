// Karuvo, a memory card game for two players at one screen.
#include "play/TimeSeededRandom.h"
#include "ui/qt/App.h"
#include "ui/qt/Language.h"
#include "ui/qt/ModalRunner.h"
#include "ui/qt/QtPictures.h"
#include "ui/qt/QtSettingsStore.h"
#ifdef KARUVO_REPLAY_HOOKS
#include "ui/qt/ReplayHooks.h"
#endif

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>

namespace {

// --help and --version answer on standard output without opening a window (or needing a display);
// every other argument is the application's own, as before.
std::optional<int> answerInformationRequest(int argc, char* argv[]) {
    if (argc != 2)
        return std::nullopt;
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("Karuvo %s\n", KARUVO_VERSION);
        return 0;
    }
    if (std::strcmp(argv[1], "--help") == 0) {
        std::printf("Usage: karuvo [FILE]\n"
                    "A memory card game for two players at one screen, or against the computer.\n"
                    "\n"
                    "  --help     show this text and exit\n"
                    "  --version  show the version and exit\n");
        return 0;
    }
    return std::nullopt;
}

// Qt ends the program with an abort when no window system can be reached. Until the application
// stands, a fatal message means exactly that: it is passed on, followed by our own line, and the
// program ends with a status a calling script can tell from a crash.
constexpr int kNoDisplayStatus = 2;
void reportMissingDisplay(QtMsgType type, const QMessageLogContext&, const QString& message) {
    std::cerr << message.toLocal8Bit().constData() << '\n';
    if (type != QtFatalMsg)
        return;
    std::cerr << "karuvo: no display to open the window on (is DISPLAY or WAYLAND_DISPLAY set?)"
              << std::endl;
    std::_Exit(kNoDisplayStatus);
}

} // namespace
#include <QLocale>

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = answerInformationRequest(argc, argv))
        return *status;

    const QtMessageHandler previousHandler = qInstallMessageHandler(reportMissingDisplay);
    QApplication application(argc, argv);
    qInstallMessageHandler(previousHandler);
    karuvo::setUpApplication();
    const karuvo::GameLanguage language(QLocale::system().uiLanguages());

    // Declared before the application object so that they outlive it: the game saves its
    // settings when its window goes.
    karuvo::QtSettingsStore settings(karuvo::userConfigFolder(), std::cerr);
    karuvo::TimeSeededRandom random;
    karuvo::QtPictures pictures;
    karuvo::QtModalRunner runner;

    int status = 0;
    {
        karuvo::App app({settings, random, pictures, runner});
        if (!app.InitInstance(QApplication::arguments()))
            return 1;
#ifdef KARUVO_REPLAY_HOOKS
        if (!karuvo::installReplayHooks(app))
            return 2;
#endif
        status = application.exec();
    }
    // The game has put its settings into the store as its window went; a store that cannot keep
    // them is said once, and the program still ends as it would have.
    karuvo::saveSettingsAtExit(settings, runner, std::cerr);
    return status;
}
