#pragma once
// The application: builds the document, the frame and the game's view from the command line,
// and handles the commands that belong to no window (About, opening a file, saving).

#include "play/ViewPlatform.h"

#include <QStringList>
#include <memory>

namespace karuvo {

class CKaruvoDoc;
class CMainFrame;
class KaruvoViewWidget;
class ModalRunner;

// What the program runs on; all of it must outlive the application object.
struct KaruvoServices {
    SettingsStore& settings;
    RandomSource& random;
    PictureSource& pictures;
    ModalRunner& runner;
};

class CKaruvoApp {
  public:
    explicit CKaruvoApp(KaruvoServices services);
    ~CKaruvoApp();
    CKaruvoApp(const CKaruvoApp&) = delete;
    CKaruvoApp& operator=(const CKaruvoApp&) = delete;

    // `arguments` as QCoreApplication::arguments() gives them (the program first). Without a
    // file name a new document is made; with one, that file is opened as the document. Returns
    // false when start-up must stop: the file cannot be opened (after saying so).
    bool InitInstance(const QStringList& arguments);

    void OnAppAbout();
    // Ctrl+O: a chosen file becomes the document; the game goes on unchanged.
    void OnFileOpen();
    // Ctrl+S: the document holds nothing, so nothing is written.
    void OnFileSave();

    CMainFrame* mainFrame() const { return m_frame.get(); }
    KaruvoViewWidget* view() const;
    const CKaruvoDoc& document() const { return *m_doc; }

  private:
    void connectCommands();

    KaruvoServices m_services;
    std::unique_ptr<CKaruvoDoc> m_doc;
    std::unique_ptr<CMainFrame> m_frame;
};

// The file named on the command line, if any: the first argument after the program that is not
// an option (options begin with '-'; the game has none of its own).
QString documentFileArgument(const QStringList& arguments);

} // namespace karuvo
