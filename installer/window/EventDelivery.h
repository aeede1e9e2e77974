#pragma once
// When the window's events reach the interpreter, decided once for every window.
//
// A window backend reports what its toolkit tells it (a timer tick, a repaint, a click on a
// control, the user's close box) to its EventDelivery, and carries out the few toolkit calls the
// delivery asks for (WindowToolkit). The delivery keeps the rules:
//  - ticks: none while a run lets the window breathe, none once the window is closed; a modal box
//    opened inside a tick lets further ticks in (the script goes on behind an error report);
//  - clicks: never inside a tick, a breather or a paint; they wait, in the order they came, until
//    the tick is over; input the toolkit held back during a breather is released once no tick or
//    breather runs any more;
//  - reports of escaped errors: never a modal loop inside a paint or a breather, nor a box over an
//    open box: they wait for the first idle moment after it; a report with the same text as one
//    open or waiting is dropped, since a script that keeps failing would pile them up;
//  - boxes: one box disables the window's controls until the last box is answered; the close box
//    keeps working, ends the open boxes' loops, and the window goes once no tick runs;
//  - close: the script's request takes effect once the current tick is over;
//  - resuming: when the script can go on again (a click ended its wait), its next tick comes as
//    soon as the event loop is idle, not when the timer fires next (a system timer may take
//    10 ms or more however short it was asked to be).

#include "window/Platform.h"

#include <vector>

namespace installer {

// What a window backend does for its delivery: toolkit calls and nothing else.
class WindowToolkit {
  public:
    // The 1 ms tick timer runs or rests.
    virtual void runTimer(bool running) = 0;
    // Handles system events that wait now (repaints, timers of others, the close box), but no user
    // input: the toolkit holds that back until releaseHeldInput. Answers whether more may wait;
    // the delivery asks again until none does or the window is closed.
    virtual bool pumpSystemEvents() = 0;
    // The run is over (no tick, no breather): user input held back during it goes on to the
    // window now, in the order it came.
    virtual void releaseHeldInput() = 0;
    // Calls EventDelivery::idle from the event loop soon, once the current event is handled.
    virtual void callWhenIdle() = 0;
    // The window goes now; the program ends once its event loop sees it.
    virtual void destroyWindow() = 0;
    // A modal box with no owner window, running its own event loop (ticks go on meanwhile) until it
    // is answered or endOpenBoxes ends it.
    virtual void runMessageBox(const Bytes& text, const Bytes& caption, MessageIcon icon) = 0;
    // The application's default report of an escaped error, run the same way.
    virtual void runErrorBox(const Bytes& message) = 0;
    // Whether the script's controls take clicks and keys; the frame and its close box always work.
    virtual void setInputEnabled(bool enabled) = 0;
    // The window was closed: every box open now ends its loop.
    virtual void endOpenBoxes() = 0;

  protected:
    ~WindowToolkit() = default;
};

class EventDelivery {
  public:
    explicit EventDelivery(WindowToolkit& toolkit) : toolkit_(toolkit) {}
    EventDelivery(const EventDelivery&) = delete;
    EventDelivery& operator=(const EventDelivery&) = delete;

    // Ticks, paints and clicks go to `events` from now on, and the timer starts.
    void attach(WindowEvents& events);

    // What the toolkit reports.
    void tick();
    void paint();
    void click(ControlId control);
    void closeRequested();  // the user's close box
    void idle();            // the call asked for with WindowToolkit::callWhenIdle
    void windowDestroyed(); // the window went, whoever destroyed it; nothing reaches it any more

    // What the interpreter asks of the window (Platform's event and box calls).
    void close();
    void setTicksNeeded(bool needed);
    bool processSystemEvents();
    MessageButton messageBox(const Bytes& text, const Bytes& caption, MessageIcon icon);
    bool acceptsErrorReport(const Bytes& message) const;
    void showErrorReport(const Bytes& message);

    // The window's state as the delivery set it through the toolkit, kept here alone.
    bool closed() const { return closed_; }
    bool windowGone() const { return destroyed_; }
    bool inputEnabled() const { return inputEnabled_; }
    bool timerRunning() const { return timerRunning_; }
    bool errorReportOpen() const { return !openReports_.empty(); }

  private:
    bool busy() const { return tickDepth_ > 0 || breathing_ || paintDepth_ > 0; }
    template <class Call> void reportingEscapes(Call call);
    template <class Box> void runBox(Box box);
    void afterBox();
    void afterTick();
    void deliverHeldClicks();
    void showPendingReports();
    void deferReport(const Bytes& message);
    void finishClose();
    void destroyWhenIdle();
    void runTimer(bool running);
    void enableInput(bool enabled);
    void askForIdle();
    void releaseInputAfterRun();

    WindowToolkit& toolkit_;
    WindowEvents* events_ = nullptr;
    int tickDepth_ = 0;  // ticks in progress (a box inside a tick lets more in)
    int paintDepth_ = 0; // repaints in progress
    bool breathing_ = false;
    int boxesOpen_ = 0;
    bool ticksWanted_ = true;
    bool closeRequested_ = false; // by the script; done when no tick runs
    bool closed_ = false;         // no more events reach the interpreter
    bool destroyed_ = false;      // the window is gone, or the toolkit was told to destroy it
    bool inputEnabled_ = true;    // the controls take input (not while a box is up)
    bool timerRunning_ = false;
    bool tickWhenIdle_ = false; // the script can go on: the idle call runs its tick
    std::vector<ControlId> heldClicks_;
    std::vector<Bytes> openReports_;    // the error reports on the screen, innermost last
    std::vector<Bytes> pendingReports_; // waiting for a moment without a paint, breather or box
};

// A Platform whose event and box calls are its delivery's. Each backend derives from it, carries
// out the toolkit calls and the rest of Platform, and reports its toolkit's events to `delivery_`.
class DeliveringWindow : public Platform, protected WindowToolkit {
  public:
    // Hands ticks, paints and clicks to `events` from now on and starts the timer.
    void attach(WindowEvents& events) { delivery_.attach(events); }

    void close() final { delivery_.close(); }
    void setTicksNeeded(bool needed) final { delivery_.setTicksNeeded(needed); }
    bool processSystemEvents() final { return delivery_.processSystemEvents(); }
    MessageButton messageBox(const Bytes& text, const Bytes& caption, MessageIcon icon) final {
        return delivery_.messageBox(text, caption, icon);
    }
    bool acceptsErrorReport(const Bytes& message) const final {
        return delivery_.acceptsErrorReport(message);
    }
    void showErrorReport(const Bytes& message) final { delivery_.showErrorReport(message); }

  protected:
    DeliveringWindow() : delivery_(*this) {}
    ~DeliveringWindow() override = default;

    EventDelivery delivery_;
};

} // namespace installer
