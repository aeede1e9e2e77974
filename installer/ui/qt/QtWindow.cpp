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
      controls_(*form_, [this](ControlId control) { delivery_.click(control); }) {
    form_->setWindowTitle(QString::fromLatin1(kCaption));
    form_->setWindowFlag(Qt::FramelessWindowHint, true);
    form_->setFont(windowFont());
    form_->resize(kClientWidth, kClientHeight);
    form_->setPaintHandler([this] { delivery_.paint(); });
    form_->setCloseRequestHandler([this] { delivery_.closeRequested(); });
    form_->setFrameChangeHandler([this] {
        keepRequestedState();
        refitAfterFrameChange();
    });

    showWatch_.setSingleShot(true);
    showWatch_.setInterval(kShowCheckMs);
    QObject::connect(&showWatch_, &QTimer::timeout, form_.get(), [this] { checkShown(); });

    frameWatch_.setInterval(kFrameCheckIntervalMs);
    QObject::connect(&frameWatch_, &QTimer::timeout, form_.get(), [this] { checkFrame(); });

    tickTimer_.setTimerType(Qt::PreciseTimer);
    tickTimer_.setInterval(1);
    QObject::connect(&tickTimer_, &QTimer::timeout, form_.get(), [this] { onTimer(); });
}

QtWindow::~QtWindow() {
    tickTimer_.stop();
    deferral_.stopHolding();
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
        form_->isVisible() && !isClosed() && windowState() != WindowState::Minimized;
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

// --- the toolkit calls of the event delivery ---------------------------------------------------

void QtWindow::runTimer(bool running) {
    if (!running)
        tickTimer_.stop();
    else if (!tickTimer_.isActive())
        tickTimer_.start();
}

// Input that came while a run let the window breathe is let through once the tick is over.
void QtWindow::onTimer() {
    delivery_.tick();
    if (!delivery_.insideTick())
        deferral_.replay();
}

void QtWindow::pumpSystemEvents() {
    deferral_.startHolding();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    deferral_.stopHolding();
    if (!delivery_.insideTick())
        deferral_.replay();
}

void QtWindow::callWhenIdle() {
    QMetaObject::invokeMethod(
        form_.get(), [this] { delivery_.idle(); }, Qt::QueuedConnection);
}

void QtWindow::destroyWindow() {
    tickTimer_.stop();
    form_->closeForGood();
}

void QtWindow::setInputEnabled(bool enabled) {
    form_->setEnabled(enabled);
}

void QtWindow::endOpenBoxes() {
    for (QEventLoop* loop : openBoxLoops_)
        loop->quit();
}

// --- the picture ------------------------------------------------------------------------------

int64_t QtWindow::loadPicture(const Bytes& fileName) {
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
    return reader.device() ? reader.device()->size() : 0;
}

void QtWindow::drawPicture(int x, int y) {
    form_->drawImage(x, y, picture_);
}

// --- message boxes ----------------------------------------------------------------------------

void QtWindow::runMessageBox(const Bytes& text, const Bytes& caption, MessageIcon icon) {
    // No owner window; its own loop keeps the timer ticking.
    QMessageBox box(icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                    decodeText(caption), decodeText(text), QMessageBox::Ok);
    runBox(box);
}

void QtWindow::runErrorBox(const Bytes& message) {
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                    decodeText(message), QMessageBox::Ok);
    runBox(box);
}

// A box's own loop, in place of exec(): an application-modal box would keep the window manager's
// close request away from the main window, so a script that raises box after box could never be
// ended. The delivery keeps the main window's input off while a box is up, and ends the box when
// the window is closed.
void QtWindow::runBox(QMessageBox& box) {
    // A box opened inside a tick runs inside the timer's own slot, where Qt does not fire that
    // timer again; started anew, the timer ticks on while the box is up.
    if (tickTimer_.isActive())
        tickTimer_.start();
    QEventLoop loop;
    QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
    box.setWindowModality(Qt::NonModal); // a message box is application-modal by default
    openBoxLoops_.push_back(&loop);
    box.show();
    loop.exec();
    openBoxLoops_.pop_back();
    box.hide();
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

void QtWindow::setAccessibleName(ControlId control, const Bytes& name) {
    controls_.widget(control).setAccessibleName(decodeText(name));
}

} // namespace installer
