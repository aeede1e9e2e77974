// Karuvo, a memory card game for two players at one screen.
#include "play/TimeSeededRandom.h"
#include "ui/App.h"
#include "ui/Language.h"
#include "ui/ModalRunner.h"
#include "ui/QtPictures.h"
#include "ui/QtSettingsStore.h"
#include "ui/ReplayHooks.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QString::fromLatin1(karuvo::kSettingsOrganization));
    QApplication::setApplicationName(QString::fromLatin1(karuvo::kSettingsApplication));
    QApplication::setApplicationDisplayName(karuvo::applicationTitle());
    QApplication::setWindowIcon(karuvo::applicationIcon());
    const karuvo::GameLanguage language(QLocale::system().uiLanguages());

    // Declared before the application object so that they outlive it: the game saves its
    // settings when its window goes.
    karuvo::QtSettingsStore settings;
    karuvo::TimeSeededRandom random;
    karuvo::QtPictures pictures;
    karuvo::QtModalRunner runner;

    karuvo::App app({settings, random, pictures, runner});
    if (!app.InitInstance(QApplication::arguments()))
        return 1;
    if (!karuvo::installReplayHooks(app))
        return 2;
    return application.exec();
}
