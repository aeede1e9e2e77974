#include "ui/qt/QtWindow.h"

#include "ui/qt/LocalFiles.h"
#include "ui/qt/Windows1250.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFontDatabase>
#include <QImageReader>
#include <QMessageBox>
#include <QScreen>
#include <QWindow>
#include <algorithm>

namespace installer {

namespace {

QFont windowFont() {
    constexpr const char* kFamily = "MS Sans Serif";
    QFont font = QFontDatabase::hasFamily(kFamily) ? QFont(kFamily) : QApplication::font();
    font.setPixelSize(11);
    return font;
}

// Windows keep within what the desktop can show: a script asking for a window of a million pixels
// gets the largest one the screens hold, not an image buffer the size of the memory.
QSize largestWindow() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualSize() : QSize(16384, 16384);
}

QString localPath(const Bytes& fileName) {
    return QFile::decodeName(QByteArray::fromStdString(localFileName(fileName).native()));
}

} // namespace

QtWindow::QtWindow()
    : form_(std::make_unique<FormWidget>()),
      controls_(*form_, [this](ControlId control) { deliverClick(control); }) {
    form_->setWindowTitle(QString::fromLatin1(kCaption));
    form_->setWindowFlag(Qt::FramelessWindowHint, true);
    form_->setFont(windowFont());
    form_->resize(kClientWidth, kClientHeight);
    form_->setPaintHandler([this] { deliverPaint(); });
    form_->setFrameChangeHandler([this] {
        keepRequestedState();
        refitAfterFrameChange();
    });
    QObject::connect(form_.get(), &FormWidget::closed, form_.get(), [this] { onClosed(); });

    showWatch_.setSingleShot(true);
    showWatch_.setInterval(kShowCheckMs);
    QObject::connect(&showWatch_, &QTimer::timeout, form_.get(), [this] { checkShown(); });

    frameWatch_.setInterval(kFrameCheckIntervalMs);
    QObject::connect(&frameWatch_, &QTimer::timeout, form_.get(), [this] { checkFrame(); });

    tickTimer_.setTimerType(Qt::PreciseTimer);
    tickTimer_.setInterval(1);
    QObject::connect(&tickTimer_, &QTimer::timeout, form_.get(), [this] { deliverTick(); });
}

QtWindow::~QtWindow() {
    tickTimer_.stop();
    deferral_.stopHolding();
}

void QtWindow::attach(WindowEvents& events) {
    events_ = &events;
    tickTimer_.start();
}

void QtWindow::show() {
    form_->show();
    showAttemptsLeft_ = kShowAttempts;
    showWatch_.start();
}

// A window manager that takes over the screen at the moment the window is mapped may drop the
// request, and the window then never appears, whatever the user waits for. So a window that should
// be on the screen and still is not after a while is asked for once more.
void QtWindow::checkShown() {
    const QWindow* native = form_->windowHandle();
    const bool meantToBeSeen =
        form_->isVisible() && !closed_ && windowState() != WindowState::Minimized;
    if (!native || native->isExposed() || !meantToBeSeen || showAttemptsLeft_-- <= 0)
        return;
    form_->hide();
    showAgain();
}

// A window shown again is framed and placed by the window manager anew: the bounds are asked for
// afresh, with the frame it has now, so that the manager's doing is not taken for the user's.
void QtWindow::showAgain() {
    form_->show();
    showWatch_.start();
    if (windowState() == WindowState::Normal)
        requestOuterBounds(currentOuterBounds());
}

// --- the window -------------------------------------------------------------------------------

void QtWindow::setBorderStyle(BorderStyle style) {
    const bool frameless = style == BorderStyle::None;
    if (form_->windowFlags().testFlag(Qt::FramelessWindowHint) == frameless)
        return;
    // The window keeps its outer bounds, so the client area gives room to the frame or takes the
    // room back.
    const QRect outer = requestedOuter_.value_or(form_->frameGeometry());
    const bool keepBounds =
        !form_->windowState().testAnyFlags(Qt::WindowMaximized | Qt::WindowMinimized);
    setFrameless(frameless);
    if (keepBounds)
        requestOuterBounds(outer);
}

// A shown window only has its decoration hints changed. Changing the widget's flags would hide
// it and show it again, and a window manager, which forgets a window's state when it is hidden,
// may then forget the state asked for next (maximised, say) as well.
void QtWindow::setFrameless(bool frameless) {
    Qt::WindowFlags flags = form_->windowFlags();
    flags.setFlag(Qt::FramelessWindowHint, frameless);
    QWindow* native = form_->windowHandle();
    if (!native || !form_->isVisible()) {
        form_->setWindowFlags(flags);
        return;
    }
    form_->overrideWindowFlags(flags);
    native->setFlags(flags);
}

void QtWindow::setWindowState(WindowState state) {
    requestedState_ = state;
    stateReached_ = false;
    stateCorrections_ = 0;
    applyRequestedState();
    watchFrameForAWhile();
}

void QtWindow::applyRequestedState() {
    Qt::WindowStates states = form_->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (requestedState_ == WindowState::Maximized)
        states |= Qt::WindowMaximized;
    else if (requestedState_ == WindowState::Minimized)
        states |= Qt::WindowMinimized;
    form_->setWindowState(states);
}

// A window manager may take a state change asked for while it was still mapping the window and
// then apply an older one; until the window has once been in the requested state, it is asked
// again. After that, a different state is the user's choice.
void QtWindow::keepRequestedState() {
    if (!requestedState_ || !form_->isVisible())
        return;
    if (windowState() == *requestedState_) {
        stateReached_ = true;
        return;
    }
    if (stateReached_ || stateCorrections_ >= kMaxCorrections) {
        requestedState_.reset();
        return;
    }
    ++stateCorrections_;
    applyRequestedState();
}

WindowState QtWindow::windowState() const {
    const Qt::WindowStates states = form_->windowState();
    if (states.testFlag(Qt::WindowMinimized))
        return WindowState::Minimized;
    if (states.testFlag(Qt::WindowMaximized))
        return WindowState::Maximized;
    return WindowState::Normal;
}

QMargins QtWindow::frameMargins() const {
    const QWindow* native = form_->windowHandle();
    const QMargins margins = native ? native->frameMargins() : QMargins();
    // While a window manager takes the window in, Qt may work the frame out from half-updated
    // geometry; a frame never has a negative side, so such margins count as not known yet.
    const bool plausible =
        margins.left() >= 0 && margins.top() >= 0 && margins.right() >= 0 && margins.bottom() >= 0;
    return plausible ? margins : QMargins();
}

void QtWindow::setWidth(int width) {
    QRect outer = currentOuterBounds();
    outer.setWidth(width);
    requestOuterBounds(outer);
}
void QtWindow::setHeight(int height) {
    QRect outer = currentOuterBounds();
    outer.setHeight(height);
    requestOuterBounds(outer);
}
void QtWindow::setLeft(int left) {
    QRect outer = currentOuterBounds();
    outer.moveLeft(left);
    requestOuterBounds(outer);
}
void QtWindow::setTop(int top) {
    QRect outer = currentOuterBounds();
    outer.moveTop(top);
    requestOuterBounds(outer);
}

QRect QtWindow::currentOuterBounds() const {
    return requestedOuter_.value_or(form_->frameGeometry());
}

void QtWindow::requestOuterBounds(const QRect& outer) {
    requestedOuter_ = outer;
    outerBoundsReached_ = false;
    corrections_ = 0;
    fitClientToOuterBounds();
    watchFrameForAWhile();
}

// A window manager may announce its frame without moving or resizing the client, which sends the
// widget no event at all; for a short while after a request the frame is looked at now and then.
void QtWindow::watchFrameForAWhile() {
    frameChecksLeft_ = kFrameChecks;
    frameWatch_.start();
}

void QtWindow::checkFrame() {
    keepRequestedState();
    refitAfterFrameChange();
    const bool boundsSettled = !requestedOuter_ || outerBoundsReached_;
    const bool stateSettled = !requestedState_ || stateReached_;
    if (--frameChecksLeft_ <= 0 || (boundsSettled && stateSettled))
        frameWatch_.stop();
}

// The window system places and sizes the client area; its frame comes around it. So the client
// rectangle is the requested outer one less the frame's margins, as far as they are known now.
void QtWindow::fitClientToOuterBounds() {
    const QMargins frame = frameMargins();
    const QSize largest = largestWindow();
    const QRect& outer = *requestedOuter_;
    const QSize client(
        std::clamp(outer.width() - frame.left() - frame.right(), 0, largest.width()),
        std::clamp(outer.height() - frame.top() - frame.bottom(), 0, largest.height()));
    fittedMargins_ = frame;
    form_->setGeometry(QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), client));
}

// A window manager frames the window after it was placed, and may place it by rules of its own.
// Until the window has once stood at the requested bounds with its frame known, any difference is
// the window system's doing and is corrected (a bounded number of times, never a fight). After
// that a change under the same frame is the user's: the window is theirs to move and resize.
// The outer bounds are the client's plus the margins the window manager announced; Qt's own
// frameGeometry() lags behind a new frame.
void QtWindow::refitAfterFrameChange() {
    if (!requestedOuter_ || form_->windowState() != Qt::WindowNoState || !form_->isVisible())
        return;
    const QMargins frame = frameMargins();
    // Only a window on the screen has a frame to trust, and only there can the user move it.
    const bool onScreen = form_->windowHandle() && form_->windowHandle()->isExposed();
    const bool frameKnown =
        onScreen && (form_->windowFlags().testFlag(Qt::FramelessWindowHint) || !frame.isNull());
    if (form_->geometry().marginsAdded(frame) == *requestedOuter_) {
        outerBoundsReached_ = outerBoundsReached_ || frameKnown;
        return;
    }
    const bool movedByTheUser = outerBoundsReached_ && frame == fittedMargins_;
    if (movedByTheUser || corrections_ >= kMaxCorrections) {
        requestedOuter_.reset();
        return;
    }
    ++corrections_;
    fitClientToOuterBounds();
}

void QtWindow::close() {
    closeRequested_ = true;
    if (tickDepth_ == 0)
        queueClose();
}

void QtWindow::setTicksNeeded(bool needed) {
    if (needed && !closed_ && events_)
        tickTimer_.start();
    else if (!needed)
        tickTimer_.stop();
}

void QtWindow::queueClose() {
    QMetaObject::invokeMethod(
        form_.get(), [this] { closeNow(); }, Qt::QueuedConnection);
}

void QtWindow::closeNow() {
    if (!closed_)
        form_->close();
}

void QtWindow::onClosed() {
    closed_ = true;
    tickTimer_.stop();
}

// --- the picture ------------------------------------------------------------------------------

void QtWindow::loadPicture(const Bytes& fileName) {
    picture_ = QImage();
    QImageReader reader(localPath(fileName), "BMP");
    QImage loaded = reader.read();
    if (loaded.isNull()) {
        const bool unreadable = reader.error() == QImageReader::FileNotFoundError ||
                                reader.error() == QImageReader::DeviceError;
        throw PlatformError(unreadable ? "Cannot open file \"" + fileName + "\""
                                       : "Bitmap image is not valid: \"" + fileName + "\"");
    }
    // Drawn opaque: an alpha channel in the file counts for nothing.
    picture_ = loaded.convertToFormat(QImage::Format_RGB32);
}

void QtWindow::drawPicture(int x, int y) {
    form_->drawImage(x, y, picture_);
}

// --- message boxes ----------------------------------------------------------------------------

MessageButton QtWindow::messageBox(const Bytes& text, const Bytes& caption, MessageIcon icon) {
    // No owner window; its own loop keeps the timer ticking.
    QMessageBox box(icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                    decodeText(caption), decodeText(text), QMessageBox::Ok);
    runBox(box);
    return MessageButton::Ok;
}

// A box's own loop, in place of exec(): an application-modal box would keep the window manager's
// close request away from the main window, so a script that raises box after box could never be
// ended. The main window takes no other input while a box is up, and closing it ends the box too.
void QtWindow::runBox(QMessageBox& box) {
    if (closed_)
        return;
    // A box opened inside a tick runs inside the timer's own slot, where Qt does not fire that
    // timer again; started anew, the timer ticks on while the box is up.
    if (tickTimer_.isActive())
        tickTimer_.start();
    QEventLoop loop;
    QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
    QObject::connect(form_.get(), &FormWidget::closed, &loop, &QEventLoop::quit);
    box.setWindowModality(Qt::NonModal); // a message box is application-modal by default
    ++boxesOpen_;
    form_->setEnabled(false);
    box.show();
    loop.exec();
    box.hide();
    if (--boxesOpen_ == 0)
        form_->setEnabled(true);
}

void QtWindow::showErrorReport(const Bytes& message) {
    if (form_->isPainting() || inSystemEvents_) {
        // Never a modal loop inside a paint event or a run's breather: shown right after it (or
        // before the next tick), once however many repaints failed the same way meanwhile.
        if (std::find(pendingReports_.begin(), pendingReports_.end(), message) ==
            pendingReports_.end())
            pendingReports_.push_back(message);
        // Not left to the next tick alone: an idle installer has none.
        QMetaObject::invokeMethod(
            form_.get(),
            [this] {
                if (tickDepth_ == 0 && !inSystemEvents_ && !form_->isPainting())
                    showPendingReports();
            },
            Qt::QueuedConnection);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                    decodeText(message), QMessageBox::Ok);
    runBox(box);
}

// Not while a box is up: the window repaints behind it, each repaint may fail the same way again,
// and a report opened inside the other's loop would open the next one inside its own, without end.
// They wait for the first tick after the open box is answered.
void QtWindow::showPendingReports() {
    while (!pendingReports_.empty() && !closed_ && boxesOpen_ == 0) {
        const Bytes message = pendingReports_.front();
        pendingReports_.erase(pendingReports_.begin());
        showErrorReport(message);
    }
}

// --- controls ---------------------------------------------------------------------------------

ControlId QtWindow::createControl(ControlKind kind, const Bytes& name) {
    return controls_.create(kind, name);
}

void QtWindow::destroyControl(ControlId control) {
    controls_.destroy(control);
}

void QtWindow::setBounds(ControlId control, int left, int top, int width, int height) {
    controls_.widget(control).setGeometry(left, top, width, height);
}

void QtWindow::setControlWidth(ControlId control, int width) {
    QWidget& widget = controls_.widget(control);
    widget.resize(width, widget.height());
}

void QtWindow::setControlHeight(ControlId control, int height) {
    QWidget& widget = controls_.widget(control);
    widget.resize(widget.width(), height);
}

void QtWindow::setControlTop(ControlId control, int top) {
    QWidget& widget = controls_.widget(control);
    widget.move(widget.x(), top);
}

void QtWindow::setControlLeft(ControlId control, int left) {
    QWidget& widget = controls_.widget(control);
    widget.move(left, widget.y());
}

void QtWindow::setVisible(ControlId control, bool visible) {
    controls_.widget(control).setVisible(visible);
}

void QtWindow::setText(ControlId control, const Bytes& text) {
    controls_.setText(control, text);
}
Bytes QtWindow::text(ControlId control) const {
    return controls_.text(control);
}
// --- events into the interpreter --------------------------------------------------------------

bool QtWindow::processSystemEvents() {
    if (closed_)
        return false;
    if (inSystemEvents_)
        return true;
    inSystemEvents_ = true;
    deferral_.startHolding();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    deferral_.stopHolding();
    inSystemEvents_ = false;
    if (tickDepth_ == 0)
        deferral_.replay();
    return !closed_;
}

template <class Call> void QtWindow::reportingEscapes(Call call) {
    try {
        call();
    } catch (const std::exception& error) {
        showErrorReport(error.what());
    }
}

void QtWindow::deliverTick() {
    // A run lets the window breathe now and then; a tick in that moment must not start another.
    if (!events_ || closed_ || inSystemEvents_)
        return;
    if (tickDepth_ == 0)
        showPendingReports();
    ++tickDepth_;
    reportingEscapes([this] { events_->onTick(); });
    --tickDepth_;
    if (tickDepth_ > 0)
        return;
    deferral_.replay();
    if (closeRequested_)
        queueClose();
}

void QtWindow::deliverPaint() {
    if (events_)
        reportingEscapes([this] { events_->onPaint(); });
}

void QtWindow::deliverClick(ControlId control) {
    if (events_ && !closed_)
        reportingEscapes([this, control] { events_->onClick(control); });
}

} // namespace installer
