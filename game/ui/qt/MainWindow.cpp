#include "ui/qt/MainWindow.h"

#include "play/GameWindow.h"
#include "ui/qt/BoardWidget.h"
#include "ui/qt/LockKeys.h"
#include "ui/qt/ModalRunner.h"
#include "ui/qt/QtPictures.h"
#include "ui/qt/Zoom.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

namespace karuvo {

namespace {
constexpr int kIndicatorPollMs = 500;

// The zoom items, in the order of kZoomPercents: the text and the status-bar prompt.
constexpr std::array<std::array<const char*, 2>, kZoomPercents.size()> kZoomTexts{{
    {QT_TRANSLATE_NOOP("MainWindow", "Zvětšení &100 %"),
     QT_TRANSLATE_NOOP("MainWindow", "Zobrazí hru v původní velikosti")},
    {QT_TRANSLATE_NOOP("MainWindow", "Zvětšení 1&50 %"),
     QT_TRANSLATE_NOOP("MainWindow", "Zobrazí hru o polovinu větší")},
    {QT_TRANSLATE_NOOP("MainWindow", "Zvětšení &200 %"),
     QT_TRANSLATE_NOOP("MainWindow", "Zobrazí hru dvakrát větší")},
}};

QLabel* makeIndicator(QStatusBar& bar, const QString& widest) {
    auto* pane = new QLabel(&bar);
    pane->setAlignment(Qt::AlignCenter);
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(widest) + 8);
    bar.addPermanentWidget(pane);
    return pane;
}
} // namespace

MainWindow::MainWindow(BoardWidget* board) : board_(board) {
    // A caption, a system menu, minimise and close: no sizing border and no maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(applicationTitle());
    // The program has given the application its icon already: the same one, not a second reading
    // of the pictures before the first paint.
    const QIcon programIcon = QGuiApplication::windowIcon();
    setWindowIcon(programIcon.isNull() ? applicationIcon() : programIcon);
    setCentralWidget(board_);
    createMenus();
    createAccelerators();
    createStatusBar();
    setFixedSize(outerSize());
}

MainWindow::~MainWindow() = default;

QAction* MainWindow::addCommand(QMenu* menu, const QString& text, const QString& prompt) {
    auto* action = new QAction(text, this);
    action->setStatusTip(prompt);
    if (menu)
        menu->addAction(action);
    else
        addAction(action);
    return action;
}

void MainWindow::createMenus() {
    QMenu* game = menuBar()->addMenu(QCoreApplication::translate("MainWindow", "&Hra"));
    actions_.newGame = addCommand(game, QCoreApplication::translate("MainWindow", "&Nová hra"),
                                  QCoreApplication::translate("MainWindow", "Spustí novou hru"));
    actions_.newGame->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(actions_.newGame, &QAction::triggered, this, [this] { board_->game().OnNewGame(); });
    actions_.settings = addCommand(game, QCoreApplication::translate("MainWindow", "Nastavení"),
                                   QCoreApplication::translate("MainWindow", "Nastavení programu"));
    connect(actions_.settings, &QAction::triggered, this, [this] { board_->OnSettings(); });
    game->addSeparator();
    actions_.exit = addCommand(game, QCoreApplication::translate("MainWindow", "K&onec"),
                               QCoreApplication::translate("MainWindow", "Konec hry"));
    actions_.exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(actions_.exit, &QAction::triggered, this, &QWidget::close);

    QMenu* show = menuBar()->addMenu(QCoreApplication::translate("MainWindow", "&Zobrazit"));
    actions_.statusBar =
        addCommand(show, QCoreApplication::translate("MainWindow", "&Status Bar"),
                   QCoreApplication::translate("MainWindow", "Zobrazí nebo schová status bar"));
    actions_.statusBar->setCheckable(true);
    actions_.statusBar->setChecked(true);
    connect(actions_.statusBar, &QAction::toggled, this,
            [this](bool shown) { statusBar()->setVisible(shown); });
    show->addSeparator();
    createZoomItems(show);
    show->addSeparator();
    actions_.readState =
        addCommand(show, QCoreApplication::translate("MainWindow", "&Přečíst stav hry"),
                   QCoreApplication::translate(
                       "MainWindow", "Přečte skóre, kdo hraje, zbývající páry a otočené karty"));
    actions_.readState->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    connect(actions_.readState, &QAction::triggered, this,
            [this] { board_->game().OnReadState(); });

    QMenu* help = menuBar()->addMenu(QCoreApplication::translate("MainWindow", "&Help"));
    actions_.about =
        addCommand(help, QCoreApplication::translate("MainWindow", "&O programu Karuvo..."),
                   QCoreApplication::translate("MainWindow", "Zobrazí informace o programu"));
}

// Choosing an item is wired by the application, which remembers the choice.
void MainWindow::createZoomItems(QMenu* menu) {
    auto* choices = new QActionGroup(this);
    choices->setExclusive(true);
    for (std::size_t i = 0; i < kZoomPercents.size(); ++i) {
        QAction* item =
            addCommand(menu, QCoreApplication::translate("MainWindow", kZoomTexts[i][0]),
                       QCoreApplication::translate("MainWindow", kZoomTexts[i][1]));
        item->setCheckable(true);
        item->setChecked(kZoomPercents[i] == board_->zoom());
        choices->addAction(item);
        actions_.zoom[i] = item;
    }
}

void MainWindow::setZoom(int percent) {
    board_->setZoom(percent);
    for (std::size_t i = 0; i < kZoomPercents.size(); ++i) {
        if (kZoomPercents[i] == percent)
            actions_.zoom[i]->setChecked(true);
    }
    fitOuterSize();
}

void MainWindow::offerZoomsThatFit(QSize available) {
    const Size room{available.width(), available.height()};
    for (std::size_t i = 0; i < kZoomPercents.size(); ++i)
        actions_.zoom[i]->setVisible(zoomFits(kZoomPercents[i], room));
}

QSize MainWindow::outerSize() const {
    return QSize(kFrameOuterSize.width, kFrameOuterSize.height) * board_->zoom() / kNormalZoom;
}

// Accelerators without a menu item; what they do is wired by the application.
void MainWindow::createAccelerators() {
    actions_.open = addCommand(nullptr, QStringLiteral("Open"), QString());
    actions_.open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    actions_.save = addCommand(nullptr, QStringLiteral("Save"), QString());
    actions_.save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
}

void MainWindow::createStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setSizeGripEnabled(false); // the frame has a fixed size
    // The message pane shows "OK" whenever no menu prompt covers it.
    message_ = new QLabel(QCoreApplication::translate("MainWindow", "OK"), bar);
    bar->addWidget(message_, 1);
    caps_ = makeIndicator(*bar, QStringLiteral("CAP"));
    num_ = makeIndicator(*bar, QStringLiteral("NUM"));
    scroll_ = makeIndicator(*bar, QStringLiteral("SCRL"));
}

QString MainWindow::messagePaneText() const {
    const QString prompt = statusBar()->currentMessage();
    return prompt.isEmpty() ? message_->text() : prompt;
}

QStringList MainWindow::indicatorTexts() const {
    return {caps_->text(), num_->text(), scroll_->text()};
}

void MainWindow::updateIndicators() {
    const LockKeyState keys = lockKeys_ ? lockKeys_->state() : LockKeyState{};
    caps_->setText(keys.caps ? QStringLiteral("CAP") : QString());
    num_->setText(keys.num ? QStringLiteral("NUM") : QString());
    scroll_->setText(keys.scroll ? QStringLiteral("SCRL") : QString());
}

// Connecting to the window system for the lock keys waits until the window is up, so that it
// does not hold up the first paint.
void MainWindow::startIndicators() {
    if (lockKeys_)
        return;
    lockKeys_ = std::make_unique<LockKeys>();
    if (!lockKeys_->available())
        return;
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, &MainWindow::updateIndicators);
    poll->start(kIndicatorPollMs);
    updateIndicators();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    fitOuterSize();
    QTimer::singleShot(0, this, &MainWindow::startIndicators);
}

// The window manager's frame is known only once the window is up; it comes to light as a move
// or when the window first becomes active.
void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    fitOuterSize();
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        fitOuterSize();
}

// 740 by 640 (times the zoom) is the size outside, with the window manager's frame: the inside
// gets the rest.
void MainWindow::fitOuterSize() {
    const QSize decoration = frameGeometry().size() - geometry().size();
    const QSize inside = outerSize() - decoration;
    if (size() != inside)
        setFixedSize(inside);
}

} // namespace karuvo
