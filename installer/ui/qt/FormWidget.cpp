#include "ui/qt/FormWidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <utility>

namespace installer {

FormWidget::FormWidget() {
    // The window colour is that of menus.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QApplication::palette("QMenu").color(QPalette::Window));
    setPalette(palette);
    // Everything is painted from the client image; Qt need not erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor FormWidget::windowColor() const {
    return palette().color(QPalette::Window);
}

void FormWidget::drawImage(int x, int y, const QImage& image) {
    if (image.isNull())
        return;
    if (client_.size() != size())
        eraseClient();
    QPainter painter(&client_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(x, y, image);
    painter.end();
    // Inside a repaint the whole client image is shown at its end anyway.
    if (!painting_)
        update(QRect(QPoint(x, y), image.size()));
}

bool FormWidget::event(QEvent* event) {
    // The native window can be replaced (a change of border style re-creates it): keep watching
    // whichever one the widget has now.
    if (event->type() == QEvent::WinIdChange || event->type() == QEvent::Show)
        watchNativeWindow();
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
        event->type() == QEvent::Show)
        frameMayHaveChanged();
    return handled;
}

void FormWidget::watchNativeWindow() {
    if (QWindow* native = windowHandle()) {
        native->removeEventFilter(this);
        native->installEventFilter(this);
    }
}

bool FormWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose) {
        invalidate();
        frameMayHaveChanged();
    }
    return false;
}

void FormWidget::frameMayHaveChanged() {
    if (frameChangeHandler_)
        frameChangeHandler_();
}

void FormWidget::resizeEvent(QResizeEvent* event) {
    invalidate();
    QWidget::resizeEvent(event);
}

void FormWidget::invalidate() {
    realRepaintPending_ = true;
    // The whole window is painted again, so the screen shows exactly the new client image.
    update();
}

void FormWidget::paintEvent(QPaintEvent* event) {
    if (realRepaintPending_ || client_.size() != size()) {
        realRepaintPending_ = false;
        eraseClient();
        painting_ = true;
        if (paintHandler_)
            paintHandler_();
        painting_ = false;
    }
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& rect : event->region())
        painter.drawImage(rect, client_, rect);
}

void FormWidget::eraseClient() {
    if (client_.size() != size())
        client_ = QImage(size(), QImage::Format_RGB32);
    client_.fill(windowColor());
}

void FormWidget::closeEvent(QCloseEvent* event) {
    if (!closingForGood_ && closeRequestHandler_) {
        handlingCloseRequest_ = true;
        closeRequestHandler_();
        handlingCloseRequest_ = false;
        if (!closingForGood_) {
            event->ignore();
            return;
        }
    }
    event->accept();
    emit closed();
}

void FormWidget::closeForGood() {
    if (std::exchange(closingForGood_, true))
        return;
    if (!handlingCloseRequest_)
        close();
}

} // namespace installer
