#include "ui/qt/QtWindow.h"

#include "ui/qt/LocalFiles.h"
#include "ui/qt/Windows1250.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFontDatabase>
#include <QImageReader>
#include <QMessageBox>
#include <QWindow>

namespace installer {

namespace {

QFont windowFont() {
    constexpr const char* kFamily = "MS Sans Serif";
    QFont font = QFontDatabase::hasFamily(kFamily) ? QFont(kFamily) : QApplication::font();
    font.setPixelSize(11);
    return font;
}

QString localPath(const Bytes& fileName) {
    return QFile::decodeName(QByteArray::fromStdString(localFileName(fileName).native()));
}

} // namespace

QtWindow::QtWindow()
    : form_(std::make_unique<FormWidget>()),
      controls_(*form_, [this](ControlId control) { delivery_.click(control); }),
      correction_(*form_) {
    form_->setWindowTitle(QString::fromLatin1(kCaption));
    form_->setWindowFlag(Qt::FramelessWindowHint, true);
    form_->setFont(windowFont());
    form_->resize(kClientWidth, kClientHeight);
    form_->setPaintHandler([this] { delivery_.paint(); });
    form_->setCloseRequestHandler([this] { delivery_.closeRequested(); });
    form_->setFrameChangeHandler([this] { correction_.windowSystemReported(); });

    tickTimer_.setTimerType(Qt::PreciseTimer);
    tickTimer_.setInterval(1);
    QObject::connect(&tickTimer_, &QTimer::timeout, form_.get(), [this] { delivery_.tick(); });
}

QtWindow::~QtWindow() {
    tickTimer_.stop();
    deferral_.stopHolding();
}

void QtWindow::show() {
    form_->show();
    correction_.windowShown();
}

// --- the window -------------------------------------------------------------------------------

void QtWindow::setBorderStyle(BorderStyle style) {
    const bool frameless = style == BorderStyle::None;
    if (form_->windowFlags().testFlag(Qt::FramelessWindowHint) == frameless)
        return;
    // The window keeps its outer bounds, so the client area gives room to the frame or takes the
    // room back.
    const QRect outer = currentOuterBounds();
    const bool keepBounds =
        !form_->windowState().testAnyFlags(Qt::WindowMaximized | Qt::WindowMinimized);
    setFrameless(frameless);
    if (keepBounds)
        correction_.requestOuterBounds(outer);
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
    correction_.requestState(state);
}

WindowState QtWindow::windowState() const {
    const Qt::WindowStates states = form_->windowState();
    if (states.testFlag(Qt::WindowMinimized))
        return WindowState::Minimized;
    if (states.testFlag(Qt::WindowMaximized))
        return WindowState::Maximized;
    return WindowState::Normal;
}

void QtWindow::setWidth(int width) {
    QRect outer = currentOuterBounds();
    outer.setWidth(width);
    correction_.requestOuterBounds(outer);
}
void QtWindow::setHeight(int height) {
    QRect outer = currentOuterBounds();
    outer.setHeight(height);
    correction_.requestOuterBounds(outer);
}
void QtWindow::setLeft(int left) {
    QRect outer = currentOuterBounds();
    outer.moveLeft(left);
    correction_.requestOuterBounds(outer);
}
void QtWindow::setTop(int top) {
    QRect outer = currentOuterBounds();
    outer.moveTop(top);
    correction_.requestOuterBounds(outer);
}

QRect QtWindow::currentOuterBounds() const {
    return correction_.requestedOuterBounds().value_or(form_->frameGeometry());
}

// --- the toolkit calls of the event delivery ---------------------------------------------------

void QtWindow::runTimer(bool running) {
    if (!running)
        tickTimer_.stop();
    else if (!tickTimer_.isActive())
        tickTimer_.start();
}

// Qt handles everything that waits in one go; the input among it is held for releaseHeldInput.
bool QtWindow::pumpSystemEvents() {
    deferral_.startHolding();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    deferral_.stopHolding();
    return false;
}

void QtWindow::releaseHeldInput() {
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

// On an inactive window the control becomes the one that gets the focus when it is activated.
void QtWindow::focusControl(ControlId control) {
    controls_.widget(control).setFocus(Qt::OtherFocusReason);
}

} // namespace installer
