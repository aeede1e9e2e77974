/*
 * Hosts the game object in a Qt widget and carries calls both ways. Paint, left-button and timer
 * events go in to m_view, while timers, repaint requests and dialogs come back through the widget
 * reference handed over at construction. m_timers maps the game's timer ids to Qt's, and setTimer,
 * killTimer and timerEvent rely on it to translate between them.
 */
#include "ui/KaruvoViewWidget.h"

#include "ui/CResultDlg.h"
#include "ui/CSettingsDlg.h"
#include "ui/ModalRunner.h"
#include "ui/QtDrawContext.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace karuvo {

KaruvoViewWidget::KaruvoViewWidget(SettingsStore& settings, RandomSource& random,
                                   PictureSource& pictures, ModalRunner& runner, QWidget* parent)
    : QWidget(parent), m_pictures(pictures), m_runner(runner) {
    // Every paint erases the area it repaints itself, so Qt need not fill it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_view = std::make_unique<CKaruvoView>(*this, settings, random, pictures);
}

// The game goes first: it stops its timer and saves its settings through this window.
KaruvoViewWidget::~KaruvoViewWidget() {
    m_view.reset();
}

QColor KaruvoViewWidget::backgroundColor() const {
    return palette().color(QPalette::Base);
}

void KaruvoViewWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), backgroundColor());
    // Without a game, only the background is painted.
    if (!m_view)
        return;
    QtDrawContext dc(painter, backgroundColor());
    m_view->OnDraw(dc);
    // Painting on the widget must be finished before the callback, which may run code that
    // repaints it.
    painter.end();
    // The callback is cleared before it is called, so a paint that happens while it runs does not
    // start it again.
    if (m_afterFirstPaint)
        std::exchange(m_afterFirstPaint, nullptr)();
}

void KaruvoViewWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_view->OnLButtonDown(event->position().toPoint());
}

// The second press of a double click is not another click on the board.
void KaruvoViewWidget::mouseDoubleClickEvent(QMouseEvent*) {}

void KaruvoViewWidget::timerEvent(QTimerEvent* event) {
    // The map is keyed by the game's id, so finding Qt's id means searching the values. Timers
    // that are not in it go to the base class.
    const auto found = std::find_if(m_timers.begin(), m_timers.end(), [event](const auto& timer) {
        return timer.second == event->timerId();
    });
    if (found == m_timers.end())
        return QWidget::timerEvent(event);
    m_view->OnTimer(found->first);
}

// Starting a timer that runs already restarts it with the new delay.
void KaruvoViewWidget::setTimer(int timerId, int milliseconds) {
    // Qt gives each started timer a new id; without this the old one would keep firing with no
    // entry left to stop it by.
    killTimer(timerId);
    const int qtId = startTimer(std::max(0, milliseconds));
    // Qt returns 0 when no timer could be started, and then no entry is kept, so a later killTimer
    // does nothing.
    if (qtId != 0)
        m_timers[timerId] = qtId;
}

void KaruvoViewWidget::killTimer(int timerId) {
    const auto found = m_timers.find(timerId);
    if (found == m_timers.end())
        return;
    // The qualified call passes Qt's id to Qt; unqualified, it would call this method again and
    // take that id for one of the game's.
    QObject::killTimer(found->second);
    m_timers.erase(found);
}

void KaruvoViewWidget::invalidateRect(const QRect& rect) {
    update(rect);
}

void KaruvoViewWidget::invalidateAll() {
    update();
}

void KaruvoViewWidget::showResultDialog(const QString& result) {
    CResultDlg dialog(window());
    dialog.m_strResult = result;
    // The text must be set before this call, which copies it into the label.
    dialog.OnInitDialog();
    m_runner.run(dialog);
}

void KaruvoViewWidget::messageBox(const QString& text) {
    m_runner.message(window(), text);
}

// The dialog works on copies of the settings, so picture clicks or typing followed by Cancel leave
// the game unchanged. DoModal fills the controls itself, so the fields must be set before it.
void KaruvoViewWidget::OnSettings() {
    CSettingsDlg dialog(m_pictures, m_runner, window());
    const SettingsValues current = m_view->CurrentSettings();
    dialog.m_strFile = current.file;
    dialog.m_strName1 = current.name1;
    dialog.m_strName2 = current.name2;
    dialog.m_bComputer = current.computer;
    dialog.m_nSpeed = current.speed;
    dialog.m_nLevel = current.level;
    if (dialog.DoModal() != QDialog::Accepted)
        return;
    m_view->ApplySettings(SettingsValues{dialog.m_strFile, dialog.m_strName1, dialog.m_strName2,
                                         dialog.m_bComputer, dialog.m_nSpeed, dialog.m_nLevel});
}

} // namespace karuvo
