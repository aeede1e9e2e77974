#pragma once
// The application: builds the main window and the game's board from the command line, and
// handles the commands that belong to no window (About, opening a file, saving).

#include "board/RandomSource.h"
#include "play/SettingsStore.h"

#include <QString>
#include <QStringList>
#include <iosfwd>
#include <memory>

class QWidget;

namespace karuvo {

class BoardWidget;
class MainWindow;
class ModalRunner;
class QtPictures;
class QtSettingsStore;

// What the program runs on; all of it must outlive the application object.
struct AppServices {
    SettingsStore& settings;
    RandomSource& random;
    QtPictures& pictures;
    ModalRunner& runner;
};

class App {
  public:
    explicit App(AppServices services);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // `arguments` as QCoreApplication::arguments() gives them (the program first). A file named
    // there must be readable, or start-up stops (after saying so) and this returns false.
    bool InitInstance(const QStringList& arguments);

    void OnAppAbout();
    // Ctrl+O: a chosen readable file is remembered; the game goes on unchanged.
    void OnFileOpen();
    // Ctrl+S: the game keeps nothing in files, so nothing is written.
    void OnFileSave() {}
    // A zoom item of the View menu: shows the window at `percent` and remembers it for the next
    // start; choosing the zoom already shown stores nothing.
    void OnZoom(int percent);

    MainWindow* mainWindow() const { return window_.get(); }
    BoardWidget* board() const;
    // The file last opened from the command line or with Ctrl+O; nothing is read from it.
    const QString& documentPath() const { return documentPath_; }

  private:
    void connectCommands();
    bool OpenDocument(const QString& path, QWidget* parent);

    AppServices services_;
    QString documentPath_;
    std::unique_ptr<MainWindow> window_;
};

// Names the program to the settings store, the desktop and the window system, and puts the style
// under DeferredIconStyle. The windows' captions are left as the program gives them: no name of the
// application is added to them.
void setUpApplication();

// At exit: writes the settings out, and if they could not be written says so once, in a box and
// as a line on `err`, naming the file. A store that left the file alone from the start said why
// then, and nothing more is said. Returns whether they were saved.
bool saveSettingsAtExit(QtSettingsStore& settings, ModalRunner& runner, std::ostream& err);

// The file named on the command line, if any: the first argument after the program that is not
// an option (options begin with '-'; the game has none of its own).
QString documentFileArgument(const QStringList& arguments);

} // namespace karuvo
