#include "ui/qt/FormWidget.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <utility>

namespace installer {

namespace {

// A plain top-level widget is a filler to a screen reader, which then does not say the window's
// title when it comes up; the installer's window is a frame, as a main window is.
QAccessibleInterface* accessibleFrame(const QString& className, QObject* object) {
    if (className != QLatin1String(FormWidget::staticMetaObject.className()) ||
        !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

} // namespace

FormWidget::FormWidget() {
    QAccessible::installFactory(accessibleFrame);
    QAccessible::installActivationObserver(this);
    // The window colour is that of menus.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QApplication::palette("QMenu").color(QPalette::Window));
    setPalette(palette);
    // Everything is painted from the client image; Qt need not erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

FormWidget::~FormWidget() {
    QAccessible::removeActivationObserver(this);
}

// Told once the event that turned the bridge on is handled, when the bridge is ready for more.
void FormWidget::accessibilityActiveChanged(bool active) {
    if (active)
        QMetaObject::invokeMethod(this, &FormWidget::tellReaderTheFocus, Qt::QueuedConnection);
}

void FormWidget::tellReaderTheFocus() {
    QWidget* focused = focusWidget();
    if (!focused || !isActiveWindow())
        return;
    QAccessibleEvent event(focused, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

QColor FormWidget::windowColor() const {
    return palette().color(QPalette::Window);
}

void FormWidget::drawImage(int x, int y, const QImage& image) {
    if (image.isNull())
        return;
    fitClientToSize();
    QPainter painter(&client_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (painting_)
        painter.setClipRegion(paintPart_);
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
        nativeWindowExposed();
        frameMayHaveChanged();
    }
    return false;
}

// The window's first showing loses nothing: what was drawn before it is what it shows. Only a
// window that comes back after it left the screen (hidden, minimised, unmapped) has lost its
// content. An expose while the window stays on the screen is the window system's own business:
// Qt shows the client image again, as a compositing desktop shows a window it had covered.
void FormWidget::nativeWindowExposed() {
    if (!windowHandle()->isExposed()) {
        contentLost_ = everShown_;
        return;
    }
    everShown_ = true;
    if (std::exchange(contentLost_, false))
        invalidate();
}

void FormWidget::frameMayHaveChanged() {
    if (frameChangeHandler_)
        frameChangeHandler_();
}

void FormWidget::resizeEvent(QResizeEvent* event) {
    fitClientToSize();
    QWidget::resizeEvent(event);
}

void FormWidget::invalidate() {
    realRepaintPending_ = true;
    // The whole window is painted again, so the screen shows exactly the new client image.
    update();
}

void FormWidget::paintEvent(QPaintEvent* event) {
    fitClientToSize();
    if (std::exchange(realRepaintPending_, false)) {
        eraseClient();
        newPart_ = QRegion();
        runPaintHandler(rect());
    } else if (!newPart_.isEmpty()) {
        runPaintHandler(std::exchange(newPart_, QRegion()));
    }
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& rect : event->region())
        painter.drawImage(rect, client_, rect);
}

void FormWidget::runPaintHandler(const QRegion& part) {
    paintPart_ = part;
    painting_ = true;
    if (paintHandler_)
        paintHandler_();
    painting_ = false;
}

void FormWidget::eraseClient() {
    if (client_.size() != size())
        client_ = QImage(size(), QImage::Format_RGB32);
    client_.fill(windowColor());
}

// The client image follows the widget's size and keeps what it holds where it was; the part that
// is new is erased and noted for the paint handler, as the window system hands a grown window's
// new part to its paint event. Before anything was drawn there is nothing to keep or repaint.
void FormWidget::fitClientToSize() {
    if (client_.size() == size())
        return;
    if (client_.isNull()) {
        eraseClient();
        return;
    }
    QImage fitted(size(), QImage::Format_RGB32);
    fitted.fill(windowColor());
    QPainter painter(&fitted);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, client_);
    painter.end();
    const QRegion grown = QRegion(rect()) - QRect(QPoint(), client_.size());
    newPart_ = (newPart_ + grown) & rect();
    client_ = std::move(fitted);
    update(grown);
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
