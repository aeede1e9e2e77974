/*
 * Start-up settles the document before it builds any window, so a file that cannot be opened stops
 * it with only a message. The view and frame follow, and the frame's About, open and save actions
 * are wired to the handlers here. Opening a file later goes through the same document check, and a
 * cancelled or failed choice leaves the current document in place.
 */
#include "ui/CKaruvoApp.h"

#include "ui/CAboutDlg.h"
#include "ui/CKaruvoDoc.h"
#include "ui/CMainFrame.h"
#include "ui/KaruvoViewWidget.h"
#include "ui/ModalRunner.h"

#include <QAction>

namespace karuvo {

// For the arguments "karuvo", "-x", "a.txt", "b.txt" the loop starts at "-x", skips it and returns
// "a.txt". An empty argument also ends the search and reads as no file.
QString documentFileArgument(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (!arguments[i].startsWith(QLatin1Char('-')))
            return arguments[i];
    }
    return QString();
}

CKaruvoApp::CKaruvoApp(KaruvoServices services)
    : m_services(services), m_doc(std::make_unique<CKaruvoDoc>()) {}

// The frame goes first: its view saves the game's settings while the services still live.
CKaruvoApp::~CKaruvoApp() {
    m_frame.reset();
}

KaruvoViewWidget* CKaruvoApp::view() const {
    return m_frame ? &m_frame->view() : nullptr;
}

bool CKaruvoApp::InitInstance(const QStringList& arguments) {
    const QString file = documentFileArgument(arguments);
    if (file.isEmpty()) {
        m_doc->OnNewDocument();
    } else {
        QString error;
        if (!m_doc->OnOpenDocument(file, error)) {
            // No frame exists yet, so the message has no parent.
            m_services.runner.message(nullptr, error);
            return false;
        }
    }
    auto* view = new KaruvoViewWidget(m_services.settings, m_services.random, m_services.pictures,
                                      m_services.runner);
    // The view is made without a parent; the frame takes ownership when it becomes the central
    // widget.
    m_frame = std::make_unique<CMainFrame>(view);
    connectCommands();
    m_frame->show();
    return true;
}

void CKaruvoApp::connectCommands() {
    // With the frame as context object, the connections end with it and cannot call handlers that
    // need it afterwards.
    QObject::connect(m_frame->action(ID_APP_ABOUT), &QAction::triggered, m_frame.get(),
                     [this] { OnAppAbout(); });
    QObject::connect(m_frame->action(ID_FILE_OPEN), &QAction::triggered, m_frame.get(),
                     [this] { OnFileOpen(); });
    QObject::connect(m_frame->action(ID_FILE_SAVE), &QAction::triggered, m_frame.get(),
                     [this] { OnFileSave(); });
}

void CKaruvoApp::OnAppAbout() {
    CAboutDlg about(m_frame.get());
    m_services.runner.run(about);
}

void CKaruvoApp::OnFileOpen() {
    const QString file = m_services.runner.chooseFileToOpen(m_frame.get());
    if (file.isEmpty())
        return;
    QString error;
    if (!m_doc->OnOpenDocument(file, error)) {
        m_services.runner.message(m_frame.get(), error);
        return;
    }
    m_frame->view().update();
}

void CKaruvoApp::OnFileSave() {
    m_doc->OnSaveDocument();
}

} // namespace karuvo
