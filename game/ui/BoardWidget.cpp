#include "ui/BoardWidget.h"

#include "ui/ModalRunner.h"
#include "ui/QtDrawContext.h"
#include "ui/QtPictures.h"
#include "ui/ResultDialog.h"
#include "ui/SettingsDialog.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace karuvo {

BoardWidget::BoardWidget(SettingsStore& settings, RandomSource& random, QtPictures& pictures,
                         ModalRunner& runner, QWidget* parent)
    : QWidget(parent), pictures_(pictures), runner_(runner) {
    // Every paint erases the area it repaints itself, so Qt need not fill it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    turnTimer_.setSingleShot(true);
    connect(&turnTimer_, &QTimer::timeout, this, [this] { game_->OnTimer(); });
    game_ = std::make_unique<Game>(*this, settings, random, pictures);
}

// The game goes first: it stops its timer and saves its settings through this window.
BoardWidget::~BoardWidget() {
    game_.reset();
}

QColor BoardWidget::backgroundColor() const {
    return palette().color(QPalette::Base);
}

void BoardWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), backgroundColor());
    if (!game_)
        return;
    QtDrawContext dc(painter, pictures_, backgroundColor());
    game_->OnDraw(dc);
    painter.end();
    if (afterFirstPaint_)
        std::exchange(afterFirstPaint_, nullptr)();
}

void BoardWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QPoint at = event->position().toPoint();
        game_->OnLButtonDown(Point{at.x(), at.y()});
    }
}

// The second press of a double click is not another click on the board.
void BoardWidget::mouseDoubleClickEvent(QMouseEvent*) {}

// Starting the timer while it runs restarts it with the new delay.
void BoardWidget::startTurnTimer(int milliseconds) {
    turnTimer_.start(std::max(0, milliseconds));
}

void BoardWidget::stopTurnTimer() {
    turnTimer_.stop();
}

void BoardWidget::invalidateRect(const Rect& rect) {
    update(toQRect(rect));
}

void BoardWidget::invalidateAll() {
    update();
}

void BoardWidget::showResultDialog(const std::string& result) {
    ResultDialog dialog(QString::fromStdString(result), window());
    runner_.run(dialog);
}

void BoardWidget::messageBox(const std::string& text) {
    runner_.message(window(), QString::fromStdString(text));
}

void BoardWidget::OnSettings() {
    const std::optional<Settings> chosen =
        SettingsDialog::ask(game_->CurrentSettings(), runner_, window());
    if (chosen)
        game_->ApplySettings(*chosen);
}

} // namespace karuvo
