#include "ui/qt/App.h"

#include "ui/qt/AboutDialog.h"
#include "ui/qt/BoardWidget.h"
#include "ui/qt/DeferredIconStyle.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/ModalRunner.h"
#include "ui/qt/QtPictures.h"
#include "ui/qt/QtSettingsStore.h"
#include "ui/qt/Zoom.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <climits>
#include <ostream>

namespace karuvo {

QString documentFileArgument(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (!arguments[i].startsWith(QLatin1Char('-')))
            return arguments[i];
    }
    return QString();
}

void setUpApplication() {
    QCoreApplication::setOrganizationName(QString::fromLatin1(kSettingsOrganization));
    QCoreApplication::setApplicationName(QString::fromLatin1(kSettingsApplication));
    QCoreApplication::setApplicationVersion(QStringLiteral(KARUVO_VERSION));
    QGuiApplication::setWindowIcon(applicationIcon());
    // Docks and task bars match the window to the installed desktop entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("karuvo"));
    deferOverflowIcons();
}

bool saveSettingsAtExit(QtSettingsStore& settings, ModalRunner& runner, std::ostream& err) {
    switch (settings.save()) {
    case SaveOutcome::Saved:
        return true;
    case SaveOutcome::LeftAlone: // the store said why as the game started
        return false;
    case SaveOutcome::NotSaved:
        break;
    }
    const QString text = QCoreApplication::translate("App", "Nastavení se nepodařilo uložit do %1.")
                             .arg(settings.location());
    err << "Karuvo: " << text.toLocal8Bit().constData() << std::endl;
    runner.message(nullptr, text);
    return false;
}

namespace {

// The room for windows on the screen the frame opens on; without a screen to ask (a window system
// that has not told of one yet) every zoom is taken to fit, as before there was a choice.
QSize screenRoom() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize(INT_MAX, INT_MAX);
}

} // namespace

App::App(AppServices services) : services_(services) {}

// The window goes first: its board saves the game's settings while the services still live.
App::~App() {
    window_.reset();
}

BoardWidget* App::board() const {
    return window_ ? &window_->board() : nullptr;
}

bool App::InitInstance(const QStringList& arguments) {
    const QString file = documentFileArgument(arguments);
    if (!file.isEmpty() && !OpenDocument(file, nullptr))
        return false;
    auto* board =
        new BoardWidget(services_.settings, services_.random, services_.pictures, services_.runner);
    window_ = std::make_unique<MainWindow>(board);
    // The window opens on the primary screen; a zoom too large for it starts smaller this time
    // and stays stored for a larger screen.
    const QSize room = screenRoom();
    window_->offerZoomsThatFit(room);
    window_->setZoom(
        zoomThatFits(storedZoom(services_.settings), Size{room.width(), room.height()}));
    connectCommands();
    window_->show();
    return true;
}

void App::connectCommands() {
    const MainWindowActions& actions = window_->actions();
    QObject::connect(actions.about, &QAction::triggered, window_.get(), [this] { OnAppAbout(); });
    QObject::connect(actions.open, &QAction::triggered, window_.get(), [this] { OnFileOpen(); });
    QObject::connect(actions.save, &QAction::triggered, window_.get(), [this] { OnFileSave(); });
    for (std::size_t i = 0; i < kZoomPercents.size(); ++i) {
        QObject::connect(actions.zoom[i], &QAction::triggered, window_.get(),
                         [this, percent = kZoomPercents[i]] { OnZoom(percent); });
    }
}

void App::OnAppAbout() {
    AboutDialog about(window_.get());
    services_.runner.run(about);
}

// Written at once, not when the game ends: a store that is written only when the player changed
// something stays exactly as it was otherwise.
void App::OnZoom(int percent) {
    if (percent == board()->zoom())
        return;
    window_->setZoom(percent);
    services_.settings.writeInt(kZoomSection, kZoomEntry, percent);
}

void App::OnFileOpen() {
    const QString file = services_.runner.chooseFileToOpen(window_.get());
    if (file.isEmpty() || !OpenDocument(file, window_.get()))
        return;
    window_->board().update();
}

// Checks that the file can be opened for reading, then remembers its name; on failure says why
// and remembers nothing.
bool App::OpenDocument(const QString& path, QWidget* parent) {
    QString error;
    QFile file(path);
    // A folder opens for reading on POSIX but is no document.
    if (QFileInfo(path).isDir()) {
        error = QCoreApplication::translate("App", "Cannot open \"%1\": it is a folder.").arg(path);
    } else if (!file.open(QIODevice::ReadOnly)) {
        error = QCoreApplication::translate("App", "Cannot open \"%1\": %2.")
                    .arg(path, file.errorString());
    }
    if (!error.isEmpty()) {
        services_.runner.message(parent, error);
        return false;
    }
    documentPath_ = QFileInfo(path).absoluteFilePath();
    return true;
}

} // namespace karuvo
