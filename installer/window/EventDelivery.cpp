#include "window/EventDelivery.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace installer {

namespace {

// Counts itself in for as long as it lives, also when an error leaves the scope.
class Depth {
  public:
    explicit Depth(int& depth) : depth_(depth) { ++depth_; }
    ~Depth() { --depth_; }
    Depth(const Depth&) = delete;
    Depth& operator=(const Depth&) = delete;

  private:
    int& depth_;
};

} // namespace

void EventDelivery::attach(WindowEvents& events) {
    events_ = &events;
    runTimer(ticksWanted_ && !closed_);
}

// Whatever escapes the interpreter gets the default error report; nothing unwinds through the
// toolkit's own frames.
template <class Call> void EventDelivery::reportingEscapes(Call call) {
    try {
        call();
    } catch (const std::exception& error) {
        if (acceptsErrorReport(error.what()))
            showErrorReport(error.what());
    }
}

// --- what the toolkit reports -----------------------------------------------------------------

void EventDelivery::tick() {
    // A run lets the window breathe now and then; a tick in that moment must not start another.
    if (events_ && !closed_ && !breathing_) {
        if (tickDepth_ == 0)
            showPendingReports();
        {
            Depth inside(tickDepth_);
            reportingEscapes([this] { events_->onTick(); });
        }
        if (tickDepth_ == 0)
            afterTick();
    }
    releaseInputAfterRun();
}

// Input the toolkit held back while a run breathed reaches the window only once the outermost tick
// is over; a tick inside a box inside a tick is no end of the run.
void EventDelivery::releaseInputAfterRun() {
    if (tickDepth_ == 0 && !breathing_)
        toolkit_.releaseHeldInput();
}

void EventDelivery::afterTick() {
    showPendingReports();
    deliverHeldClicks();
    if (closeRequested_ || closed_)
        finishClose();
}

void EventDelivery::paint() {
    if (!events_ || closed_)
        return;
    Depth inside(paintDepth_);
    reportingEscapes([this] { events_->onPaint(); });
}

// Clicks never land inside a tick (a run, or a box a command opened), a breather or a paint.
void EventDelivery::click(ControlId control) {
    if (!events_ || closed_)
        return;
    if (busy()) {
        heldClicks_.push_back(control);
        return;
    }
    reportingEscapes([this, control] { events_->onClick(control); });
}

void EventDelivery::deliverHeldClicks() {
    std::vector<ControlId> clicks;
    clicks.swap(heldClicks_);
    for (ControlId control : clicks)
        click(control);
}

// The close box ends the program, also in the middle of a run or while a box is open: the
// interpreter hears of nothing more, and the window goes once no tick runs.
void EventDelivery::closeRequested() {
    if (closed_)
        return;
    closed_ = true;
    heldClicks_.clear();
    pendingReports_.clear();
    runTimer(false);
    if (boxesOpen_ > 0)
        toolkit_.endOpenBoxes();
    destroyWhenIdle();
}

// Destroyed from outside, the window is closed as by its close box; destroyed by the delivery, it
// was closed already.
void EventDelivery::windowDestroyed() {
    destroyed_ = true;
    closeRequested();
}

void EventDelivery::idle() {
    if (busy() || boxesOpen_ > 0)
        return; // the end of the tick or of the box does what is due
    showPendingReports();
    if (closeRequested_ || closed_) {
        finishClose();
        return;
    }
    if (std::exchange(tickWhenIdle_, false) && ticksWanted_)
        tick();
}

// --- what the interpreter asks ----------------------------------------------------------------

void EventDelivery::close() {
    closeRequested_ = true;
    if (!busy() && boxesOpen_ == 0)
        askForIdle();
}

void EventDelivery::finishClose() {
    closed_ = true;
    runTimer(false);
    destroyWhenIdle();
}

void EventDelivery::destroyWhenIdle() {
    if (destroyed_ || busy() || boxesOpen_ > 0)
        return;
    destroyed_ = true;
    toolkit_.destroyWindow();
}

// The toolkit is asked nothing of a window that is gone.
void EventDelivery::runTimer(bool running) {
    timerRunning_ = running && !destroyed_;
    if (!destroyed_)
        toolkit_.runTimer(timerRunning_);
}

void EventDelivery::enableInput(bool enabled) {
    inputEnabled_ = enabled;
    toolkit_.setInputEnabled(enabled);
}

void EventDelivery::askForIdle() {
    if (!destroyed_)
        toolkit_.callWhenIdle();
}

// A script that can go on again does so at once; the timer keeps it going from there.
void EventDelivery::setTicksNeeded(bool needed) {
    const bool resuming = needed && !ticksWanted_;
    ticksWanted_ = needed;
    if (!events_)
        return;
    runTimer(needed && !closed_);
    if (resuming && !closed_) {
        tickWhenIdle_ = true;
        askForIdle();
    }
}

bool EventDelivery::processSystemEvents() {
    if (closed_)
        return false;
    if (breathing_)
        return true;
    breathing_ = true;
    try {
        while (!closed_ && toolkit_.pumpSystemEvents()) {
        }
    } catch (...) {
        breathing_ = false;
        throw;
    }
    breathing_ = false;
    releaseInputAfterRun();
    return !closed_;
}

// The window takes no input while a box is up; it gets it back when the last one is answered, and
// whatever waited for the box is done then.
template <class Box> void EventDelivery::runBox(Box box) {
    if (boxesOpen_++ == 0)
        enableInput(false);
    struct Closing {
        EventDelivery& delivery;
        ~Closing() { delivery.afterBox(); }
    } closing{*this};
    box();
}

void EventDelivery::afterBox() {
    if (--boxesOpen_ > 0)
        return;
    if (closed_) {
        destroyWhenIdle();
        return;
    }
    enableInput(true);
    if (!pendingReports_.empty() || closeRequested_)
        askForIdle();
}

MessageButton EventDelivery::messageBox(const Bytes& text, const Bytes& caption, MessageIcon icon) {
    if (!closed_)
        runBox([&] { toolkit_.runMessageBox(text, caption, icon); });
    return MessageButton::Ok;
}

// The same report as one open or waiting says nothing new: a script or a repaint failing over and
// over behind an open report would pile them up. Any other is kept, so no error goes unreported.
bool EventDelivery::acceptsErrorReport(const Bytes& message) const {
    const auto holds = [&](const std::vector<Bytes>& reports) {
        return std::find(reports.begin(), reports.end(), message) != reports.end();
    };
    return !closed_ && !holds(openReports_) && !holds(pendingReports_);
}

void EventDelivery::showErrorReport(const Bytes& message) {
    if (!acceptsErrorReport(message))
        return;
    // Never a modal loop inside a paint or a breather, nor a box over another box.
    if (paintDepth_ > 0 || breathing_ || boxesOpen_ > 0) {
        deferReport(message);
        return;
    }
    openReports_.push_back(message);
    runBox([&] {
        struct Answered {
            std::vector<Bytes>& open;
            ~Answered() { open.pop_back(); }
        } answered{openReports_};
        toolkit_.runErrorBox(message);
    });
}

// Not left to the next tick alone: an idle installer has none.
void EventDelivery::deferReport(const Bytes& message) {
    pendingReports_.push_back(message);
    askForIdle();
}

void EventDelivery::showPendingReports() {
    while (!pendingReports_.empty() && !closed_ && boxesOpen_ == 0 && paintDepth_ == 0 &&
           !breathing_) {
        const Bytes message = pendingReports_.front();
        pendingReports_.erase(pendingReports_.begin());
        showErrorReport(message);
    }
}

} // namespace installer
