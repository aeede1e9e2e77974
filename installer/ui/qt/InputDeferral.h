#pragma once
// Holds back user input (mouse, keyboard, touch, wheel) while a script run lets the window system
// breathe, and hands it back, in order, once the run is over: clicks never land inside a run, yet
// none is lost. Everything else (paint, close, timers of other objects) passes through.
//
// Qt's own QEventLoop::ExcludeUserInputEvents is of no use here: it also holds back the request of
// the window's close box, which must end even a script that loops forever.

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

namespace installer {

class InputDeferral : public QObject {
  public:
    // Starts and stops holding input; the filter sits on the application, so it sees input at
    // every level (the native window first, then the widget it is meant for).
    void startHolding();
    void stopHolding();
    // Posts what was held back to its receivers, in the order it came.
    void replay();
    bool isHolding() const { return holding_; }

  protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

  private:
    struct HeldEvent {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };
    static bool isUserInput(QEvent::Type type);

    bool holding_ = false;
    std::vector<HeldEvent> held_;
};

} // namespace installer
