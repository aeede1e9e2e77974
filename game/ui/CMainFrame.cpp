#include "ui/CMainFrame.h"

#include "ui/KaruvoViewWidget.h"
#include "ui/LockKeys.h"
#include "ui/ModalRunner.h"
#include "ui/ResourcePictures.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

namespace karuvo {

namespace {
constexpr int kIndicatorPollMs = 500;

QLabel* makeIndicator(QStatusBar& bar, const QString& widest) {
    auto* pane = new QLabel(&bar);
    pane->setAlignment(Qt::AlignCenter);
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(widest) + 8);
    bar.addPermanentWidget(pane);
    return pane;
}
} // namespace

CMainFrame::CMainFrame(KaruvoViewWidget* view) : m_view(view) {
    // A caption, a system menu, minimise and close: no sizing border and no maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(applicationTitle());
    setWindowIcon(applicationIcon());
    setCentralWidget(m_view);
    createMenus();
    createAccelerators();
    createStatusBar();
    setFixedSize(kOuterSize);
}

CMainFrame::~CMainFrame() = default;

QAction* CMainFrame::addCommand(QMenu* menu, int commandId, const QString& text,
                                const QString& prompt) {
    auto* action = new QAction(text, this);
    action->setStatusTip(prompt);
    if (menu)
        menu->addAction(action);
    else
        addAction(action);
    m_actions[commandId] = action;
    return action;
}

void CMainFrame::createMenus() {
    QMenu* game = menuBar()->addMenu(QStringLiteral("&Hra"));
    QAction* newGame = addCommand(game, ID_FILE_NEW, QStringLiteral("&Nová hra"),
                                  QStringLiteral("Spustí novou hru"));
    newGame->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(newGame, &QAction::triggered, this, [this] { m_view->game().OnNewGame(); });
    QAction* settings = addCommand(game, ID_SETTINGS, QStringLiteral("Nastavení"),
                                   QStringLiteral("Nastavení programu"));
    connect(settings, &QAction::triggered, this, [this] { m_view->OnSettings(); });
    game->addSeparator();
    QAction* exit =
        addCommand(game, ID_APP_EXIT, QStringLiteral("K&onec"), QStringLiteral("Konec hry"));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu* show = menuBar()->addMenu(QStringLiteral("&Zobrazit"));
    QAction* statusBarShown = addCommand(show, ID_VIEW_STATUS_BAR, QStringLiteral("&Status Bar"),
                                         QStringLiteral("Zobrazí nebo schová status bar"));
    statusBarShown->setCheckable(true);
    statusBarShown->setChecked(true);
    connect(statusBarShown, &QAction::toggled, this,
            [this](bool shown) { statusBar()->setVisible(shown); });

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    addCommand(help, ID_APP_ABOUT, QStringLiteral("&O programu Karuvo..."),
               QStringLiteral("Zobrazí informace o programu"));
}

// Accelerators without a menu item; what they do is wired by the application.
void CMainFrame::createAccelerators() {
    addCommand(nullptr, ID_FILE_OPEN, QStringLiteral("Open"), QString())
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    addCommand(nullptr, ID_FILE_SAVE, QStringLiteral("Save"), QString())
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
}

void CMainFrame::createStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setSizeGripEnabled(false); // the frame has a fixed size
    // The message pane shows "OK" whenever no menu prompt covers it.
    m_message = new QLabel(QStringLiteral("OK"), bar);
    bar->addWidget(m_message, 1);
    m_caps = makeIndicator(*bar, QStringLiteral("CAP"));
    m_num = makeIndicator(*bar, QStringLiteral("NUM"));
    m_scroll = makeIndicator(*bar, QStringLiteral("SCRL"));
}

QAction* CMainFrame::action(int commandId) const {
    const auto found = m_actions.find(commandId);
    return found == m_actions.end() ? nullptr : found->second;
}

QString CMainFrame::messagePaneText() const {
    const QString prompt = statusBar()->currentMessage();
    return prompt.isEmpty() ? m_message->text() : prompt;
}

QStringList CMainFrame::indicatorTexts() const {
    return {m_caps->text(), m_num->text(), m_scroll->text()};
}

void CMainFrame::updateIndicators() {
    const LockKeyState keys = m_lockKeys ? m_lockKeys->state() : LockKeyState{};
    m_caps->setText(keys.caps ? QStringLiteral("CAP") : QString());
    m_num->setText(keys.num ? QStringLiteral("NUM") : QString());
    m_scroll->setText(keys.scroll ? QStringLiteral("SCRL") : QString());
}

// Connecting to the window system for the lock keys waits until the window is up, so that it
// does not hold up the first paint.
void CMainFrame::startIndicators() {
    if (m_lockKeys)
        return;
    m_lockKeys = std::make_unique<LockKeys>();
    if (!m_lockKeys->available())
        return;
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, &CMainFrame::updateIndicators);
    poll->start(kIndicatorPollMs);
    updateIndicators();
}

void CMainFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    fitOuterSize();
    QTimer::singleShot(0, this, &CMainFrame::startIndicators);
}

// The window manager's frame is known only once the window is up; it comes to light as a move
// or when the window first becomes active.
void CMainFrame::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    fitOuterSize();
}

void CMainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        fitOuterSize();
}

// 740 by 640 is the size outside, with the window manager's frame: the inside gets the rest.
void CMainFrame::fitOuterSize() {
    const QSize decoration = frameGeometry().size() - geometry().size();
    const QSize inside = kOuterSize - decoration;
    if (size() != inside)
        setFixedSize(inside);
}

} // namespace karuvo
