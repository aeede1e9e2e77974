#include "ui/qt/BoardWidget.h"

#include "ui/qt/BoardAccessible.h"
#include "ui/qt/Language.h"
#include "ui/qt/ModalRunner.h"
#include "ui/qt/QtDrawContext.h"
#include "ui/qt/QtPictures.h"
#include "ui/qt/ResultDialog.h"
#include "ui/qt/SettingsDialog.h"

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace karuvo {

namespace {

void installAccessibleFactoryOnce() {
    static const bool installed = [] {
        QAccessible::installFactory(&BoardAccessible::create);
        return true;
    }();
    (void)installed;
}

std::optional<FocusMove> focusMoveOf(const QKeyEvent& event) {
    const bool control = event.modifiers().testFlag(Qt::ControlModifier);
    switch (event.key()) {
    case Qt::Key_Left:
        return FocusMove::Left;
    case Qt::Key_Right:
        return FocusMove::Right;
    case Qt::Key_Up:
        return FocusMove::Up;
    case Qt::Key_Down:
        return FocusMove::Down;
    case Qt::Key_Home:
        return control ? FocusMove::BoardStart : FocusMove::RowStart;
    case Qt::Key_End:
        return control ? FocusMove::BoardEnd : FocusMove::RowEnd;
    case Qt::Key_PageUp:
        return FocusMove::ColumnTop;
    case Qt::Key_PageDown:
        return FocusMove::ColumnBottom;
    default:
        return std::nullopt;
    }
}

bool isTurnKey(const QKeyEvent& event) {
    return event.key() == Qt::Key_Space || event.key() == Qt::Key_Return ||
           event.key() == Qt::Key_Enter;
}

} // namespace

BoardWidget::BoardWidget(SettingsStore& settings, RandomSource& random, QtPictures& pictures,
                         ModalRunner& runner, QWidget* parent)
    : QWidget(parent), pictures_(pictures), runner_(runner) {
    // Every paint erases the area it repaints itself, so Qt need not fill it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    installAccessibleFactoryOnce();
    turnTimer_.setSingleShot(true);
    connect(&turnTimer_, &QTimer::timeout, this, [this] {
        game_->OnTimer();
        announcePanel();
    });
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
    if (zoomPercent_ != kNormalZoom) {
        painter.scale(scale(), scale());
        // Pictures grow with the layout: smoothly, and from the sharper art where there is some.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    }
    QtDrawContext dc(painter, pictures_, backgroundColor());
    game_->OnDraw(dc);
    painter.end();
    if (afterFirstPaint_)
        std::exchange(afterFirstPaint_, nullptr)();
}

void BoardWidget::mousePressEvent(QMouseEvent* event) {
    keyboardInUse_ = false;
    game_->ShowFocus(false);
    if (event->button() == Qt::LeftButton) {
        game_->OnLButtonDown(toLayoutPoint(event->position()));
    }
}

// The second press of a double click is not another click on the board.
void BoardWidget::mouseDoubleClickEvent(QMouseEvent*) {}

// The focus is told only when it moves: told again on the same card, a reader says nothing.
// What a key turns, or an arrow at the edge, the game says itself.
void BoardWidget::keyPressEvent(QKeyEvent* event) {
    const CellPos focusBefore = game_->Focus();
    if (const std::optional<FocusMove> move = focusMoveOf(*event)) {
        game_->MoveFocus(*move);
    } else if (isTurnKey(*event)) {
        game_->OnTurnFocusedCard();
    } else {
        QWidget::keyPressEvent(event);
        return;
    }
    keyboardInUse_ = true;
    if (game_->Focus() != focusBefore)
        announceFocus();
}

void BoardWidget::turnCard(CellPos cell) {
    game_->OnLButtonDown(CardTopLeft(cell.column, cell.row));
}

// Back from a dialog or another window, a keyboard player finds the frame where it was.
void BoardWidget::focusInEvent(QFocusEvent* event) {
    const bool byKeys =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    keyboardInUse_ = keyboardInUse_ || byKeys;
    game_->ShowFocus(keyboardInUse_);
    QWidget::focusInEvent(event);
    // Qt tells a reader that the board took the focus once this handler has returned; the card
    // the focus is on is told after that, so that the reader ends on the card, not the board.
    // A menu opened from the keyboard gives the board the focus back while it is open: the
    // reader stays on the menu then, and hears the card when the menu closes.
    QTimer::singleShot(0, this, [this] {
        if (!QApplication::activePopupWidget())
            announceFocus();
    });
}

void BoardWidget::focusOutEvent(QFocusEvent* event) {
    game_->ShowFocus(false);
    QWidget::focusOutEvent(event);
}

// Over the panel the whole of each line shows, also a name that the panel cuts short.
bool BoardWidget::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && game_) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (toWidgetRect(game_->InfoRect()).contains(help->pos()))
            QToolTip::showText(help->globalPos(), panelAccessibleText(*game_), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void BoardWidget::announceFocus() {
    if (!hasFocus())
        return;
    QAccessibleEvent focused(this, QAccessible::Focus);
    focused.setChild(cardChildIndex(game_->Focus()));
    QAccessible::updateAccessibility(&focused);
}

void BoardWidget::announcePanel() {
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    changed.setChild(kPanelChildIndex);
    QAccessible::updateAccessibility(&changed);
}

// A notification that shows is what a screen reader speaks wherever the focus is (on AT-SPI, its
// "showing" state set); its name is the text, which stays in its slot while the reader comes to
// read it. The name change serves readers that watch names.
void BoardWidget::announce(const std::string&) {
    if (!game_)
        return;
    const int item = announcementChildIndex(game_->Said().LastSlot());
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    changed.setChild(item);
    QAccessible::updateAccessibility(&changed);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    shown.setChild(item);
    QAccessible::updateAccessibility(&shown);
}

// Starting the timer while it runs restarts it with the new delay.
void BoardWidget::startTurnTimer(int milliseconds) {
    turnTimer_.start(std::max(0, milliseconds));
}

void BoardWidget::stopTurnTimer() {
    turnTimer_.stop();
}

void BoardWidget::invalidateRect(const Rect& rect) {
    update(toWidgetRect(rect));
}

void BoardWidget::setZoom(int percent) {
    if (percent == zoomPercent_)
        return;
    zoomPercent_ = percent;
    update();
}

// Rounded outwards, so that a repaint covers every pixel the rectangle touches.
QRect BoardWidget::toWidgetRect(const Rect& layout) const {
    if (zoomPercent_ == kNormalZoom)
        return toQRect(layout);
    const QRectF scaled(layout.left * scale(), layout.top * scale(), layout.width * scale(),
                        layout.height * scale());
    return scaled.toAlignedRect();
}

// Rounded down, so that every widget pixel of a card's picture falls on that card.
Point BoardWidget::toLayoutPoint(QPointF onWidget) const {
    return Point{static_cast<int>(std::floor(onWidget.x() / scale())),
                 static_cast<int>(std::floor(onWidget.y() / scale()))};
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

std::string BoardWidget::translate(std::string_view czech) const {
    return translateCoreText(czech);
}

void BoardWidget::OnSettings() {
    const std::optional<Settings> chosen =
        SettingsDialog::ask(game_->CurrentSettings(), runner_, window());
    if (chosen)
        game_->ApplySettings(*chosen);
}

} // namespace karuvo
