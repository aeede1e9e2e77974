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
#include <cstring>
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

} // namespace
#include <QLocale>

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = answerInformationRequest(argc, argv))
        return *status;

    QApplication application(argc, argv);
    QApplication::setOrganizationName(QString::fromLatin1(karuvo::kSettingsOrganization));
    QApplication::setApplicationName(QString::fromLatin1(karuvo::kSettingsApplication));
    QApplication::setApplicationDisplayName(karuvo::applicationTitle());
    QApplication::setApplicationVersion(QStringLiteral(KARUVO_VERSION));
    QApplication::setWindowIcon(karuvo::applicationIcon());
    const karuvo::GameLanguage language(QLocale::system().uiLanguages());
    // Docks and task bars match the window to the installed desktop entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("karuvo"));

    // Declared before the application object so that they outlive it: the game saves its
    // settings when its window goes.
    karuvo::QtSettingsStore settings;
    karuvo::TimeSeededRandom random;
    karuvo::QtPictures pictures;
    karuvo::QtModalRunner runner;

    karuvo::App app({settings, random, pictures, runner});
    if (!app.InitInstance(QApplication::arguments()))
        return 1;
#ifdef KARUVO_REPLAY_HOOKS
    if (!karuvo::installReplayHooks(app))
        return 2;
#endif
    return application.exec();
}
