#include "ui/qt/FirstPaintQuit.h"

#include "Interpreter.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace installer {

namespace {

// Sees every paint of the application. A paint before the script rests may show the window
// without its controls; the first one after shows what a user sees first. The quit is queued, so
// the paint in progress and those of the same repaint (the other controls) end first.
class PaintWatch : public QObject {
  public:
    PaintWatch(QWidget& window, const Interpreter& interpreter)
        : QObject(&window), window_(window), interpreter_(interpreter) {
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !quitting_ && isInWindow(watched) && rests()) {
            quitting_ = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

  private:
    bool isInWindow(QObject* watched) const {
        const auto* widget = qobject_cast<QWidget*>(watched);
        return widget && (widget == &window_ || window_.isAncestorOf(widget));
    }
    bool rests() const { return interpreter_.waiting() || interpreter_.atEnd(); }

    QWidget& window_;
    const Interpreter& interpreter_;
    bool quitting_ = false;
};

} // namespace

void quitAfterFirstPaintIfAsked(QWidget& window, const Interpreter& interpreter) {
    if (qEnvironmentVariableIntValue("INSTALLER_QUIT_AFTER_FIRST_PAINT") == 1)
        new PaintWatch(window, interpreter); // owned by the window
}

} // namespace installer
