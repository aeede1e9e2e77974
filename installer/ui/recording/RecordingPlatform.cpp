/*
 * Plays a window system in memory. Calls from the program change plain fields, and most of them
 * leave a line through record(); the user's side (ticks, clicks, repaints, closing) is fed in
 * through delivery_. After such an event returnToEventLoop() hands over the idle call if one is
 * due. Message boxes and event pumping run a hook if one is set, and further events can be fed in
 * from there. The window's bounds are kept twice, as they stand and as they are in the normal
 * state, so that a maximised window can be restored.
 */
#include "ui/recording/RecordingPlatform.h"

#include <utility>

namespace installer {

namespace {
const char* nameOf(BorderStyle style) {
    return style == BorderStyle::None ? "None" : "Single";
}

const char* nameOf(WindowState state) {
    switch (state) {
    case WindowState::Normal:
        return "Normal";
    case WindowState::Minimized:
        return "Minimized";
    default:
        return "Maximized";
    }
}

const char* nameOf(ControlKind kind) {
    return kind == ControlKind::PushButton ? "PushButton" : "EditBox";
}

std::string idText(ControlId id) {
    return std::to_string(id);
}
} // namespace

// The conditions are tested again before each tick, so a tick that closes the window or stops the
// timer ends the batch: tick(5) whose second tick closes the window delivers two.
void RecordingPlatform::tick(int count) {
    returnToEventLoop(); // whatever start-up asked of the loop comes before its first tick
    for (int i = 0; i < count && !destroyed_ && timerRunning_; ++i)
        deliverTick();
}

void RecordingPlatform::deliverTick() {
    ++ticksDelivered_;
    delivery_.tick();
    returnToEventLoop();
}

void RecordingPlatform::repaint() {
    ++repaints_;
    delivery_.paint();
    returnToEventLoop();
}

// Only an enabled control takes a click: while a box is up the window takes no input.
void RecordingPlatform::click(ControlId control) {
    // An unknown id is ignored here, while the calls that go through existing() throw for one.
    if (controls_.count(control) == 0 || !inputEnabled_)
        return;
    delivery_.click(control);
    returnToEventLoop();
}

void RecordingPlatform::userCloses() {
    record("userCloses");
    delivery_.closeRequested();
    returnToEventLoop();
}

// Back in the loop, which is idle until the next event: the call asked for now comes. Inside a
// box's loop (a hook) the delivery leaves it for the end of the box.
void RecordingPlatform::returnToEventLoop() {
    // The flag is cleared before the call, so an idle call asked for from within idle() stays due
    // for the next return to the loop.
    if (std::exchange(idleCallDue_, false))
        delivery_.idle();
}

// Only the flag is set: the controls stay readable afterwards, and the flag stops tick().
void RecordingPlatform::destroyWindow() {
    destroyed_ = true;
    record("close");
}

void RecordingPlatform::pumpSystemEvents() {
    ++eventsCalls_;
    record("processSystemEvents");
    if (whileProcessingEvents)
        whileProcessingEvents();
    // The count was raised on entry, so the first call is number 1, and the close request comes
    // after that call's hook has run.
    if (eventsCalls_ == closeAtEventsCall)
        delivery_.closeRequested();
}

// Returns the control that was hit even when click() ignored it because input is disabled.
ControlId RecordingPlatform::clickAt(int x, int y) {
    const ControlId hit = controlAt(x, y);
    if (hit != kNoControl)
        click(hit);
    return hit;
}

// Ids grow with creation, so the last hit in id order is the topmost.
ControlId RecordingPlatform::controlAt(int x, int y) const {
    ControlId topmost = kNoControl;
    // Right and bottom edges lie outside: a control at left 10 with width 20 is hit from x 10 to
    // 29. A hidden control lets the one beneath it take the hit.
    for (const auto& [id, c] : controls_)
        if (c.visible && x >= c.left && x < c.left + c.width && y >= c.top && y < c.top + c.height)
            topmost = id;
    return topmost;
}

// Typing leaves no record and delivers no event; the program finds the new text when it next calls
// text().
void RecordingPlatform::userTypes(ControlId control, const Bytes& text) {
    existing(control).text = text;
}

const RecordingPlatform::Control& RecordingPlatform::control(ControlId id) const {
    const auto it = controls_.find(id);
    if (it == controls_.end())
        throw PlatformError("no control " + idText(id));
    return it->second;
}

void RecordingPlatform::setBorderStyle(BorderStyle style) {
    border_ = style;
    record(std::string("setBorderStyle ") + nameOf(style));
}

void RecordingPlatform::setWindowState(WindowState state) {
    changeState(state);
    record(std::string("setWindowState ") + nameOf(state));
}

// Minimising leaves the bounds alone. With normal bounds 400 wide, maximising sets bounds_ to the
// screen, setWidth(500) then changes bounds_ alone, and going back to Normal gives 400 again.
void RecordingPlatform::changeState(WindowState state) {
    if (state == WindowState::Maximized)
        bounds_ = Bounds{0, 0, kScreenWidth, kScreenHeight};
    else if (state == WindowState::Normal)
        bounds_ = normalBounds_;
    state_ = state;
}

// Any window obeys a size or a place it is given, a maximised one too (it stays maximised, and
// gets its normal bounds back when restored).
void RecordingPlatform::changeBounds(const Bounds& bounds) {
    bounds_ = bounds;
    if (state_ == WindowState::Normal)
        normalBounds_ = bounds;
}

// Starts from the bounds as they stand, so the other three values are kept, and goes through
// changeBounds() so that the normal bounds follow when they should.
void RecordingPlatform::setWidth(int width) {
    Bounds changed = bounds_;
    changed.width = width;
    changeBounds(changed);
    record("setWidth " + std::to_string(width));
}

void RecordingPlatform::setHeight(int height) {
    Bounds changed = bounds_;
    changed.height = height;
    changeBounds(changed);
    record("setHeight " + std::to_string(height));
}

void RecordingPlatform::setLeft(int left) {
    Bounds changed = bounds_;
    changed.left = left;
    changeBounds(changed);
    record("setLeft " + std::to_string(left));
}

void RecordingPlatform::setTop(int top) {
    Bounds changed = bounds_;
    changed.top = top;
    changeBounds(changed);
    record("setTop " + std::to_string(top));
}

// The attempt is recorded before the name is looked up, so a failed load shows too. A failure also
// drops the earlier picture, and drawPicture() then records nothing until a load succeeds.
int64_t RecordingPlatform::loadPicture(const Bytes& fileName) {
    record("loadPicture " + fileName);
    if (pictures_.count(fileName) == 0) {
        loadedPicture_.clear();
        throw PlatformError("Cannot open picture " + fileName);
    }
    loadedPicture_ = fileName;
    return pictures_[fileName];
}

void RecordingPlatform::drawPicture(int x, int y) {
    if (!loadedPicture_.empty())
        record("drawPicture " + loadedPicture_ + " " + std::to_string(x) + " " + std::to_string(y));
}

void RecordingPlatform::runMessageBox(const Bytes& text, const Bytes& caption, MessageIcon icon) {
    record("messageBox " + caption + ": " + text);
    // Stored before the hook runs, so the hook can already read the box it stands in. The box
    // counts as closed when the hook returns.
    messages_.push_back({text, caption, icon});
    if (whileMessageBoxOpen)
        whileMessageBoxOpen();
}

void RecordingPlatform::runErrorBox(const Bytes& message) {
    record("showErrorReport " + message);
    errorReports_.push_back(message);
    if (whileMessageBoxOpen)
        whileMessageBoxOpen();
}

ControlId RecordingPlatform::createControl(ControlKind kind, const Bytes& name) {
    // Ids are not reused after a control is destroyed; controlAt() relies on their order being the
    // order of creation.
    const ControlId id = ++lastId_;
    Control control;
    control.kind = kind;
    control.name = name;
    controls_[id] = control;
    record(std::string("createControl ") + nameOf(kind) + " " + name + " -> " + idText(id));
    return id;
}

void RecordingPlatform::destroyControl(ControlId control) {
    // Called only for its exception: erase() would pass over an unknown id in silence.
    existing(control);
    controls_.erase(control);
    record("destroyControl " + idText(control));
}

void RecordingPlatform::setBounds(ControlId control, int left, int top, int width, int height) {
    // The lookup comes first, so an unknown id throws before anything is changed or recorded.
    Control& c = existing(control);
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    record("setBounds " + idText(control) + " " + std::to_string(left) + " " + std::to_string(top) +
           " " + std::to_string(width) + " " + std::to_string(height));
}

void RecordingPlatform::setControlWidth(ControlId control, int width) {
    existing(control).width = width;
    record("setControlWidth " + idText(control) + " " + std::to_string(width));
}

void RecordingPlatform::setControlHeight(ControlId control, int height) {
    existing(control).height = height;
    record("setControlHeight " + idText(control) + " " + std::to_string(height));
}

void RecordingPlatform::setControlTop(ControlId control, int top) {
    existing(control).top = top;
    record("setControlTop " + idText(control) + " " + std::to_string(top));
}

void RecordingPlatform::setControlLeft(ControlId control, int left) {
    existing(control).left = left;
    record("setControlLeft " + idText(control) + " " + std::to_string(left));
}

void RecordingPlatform::setVisible(ControlId control, bool visible) {
    existing(control).visible = visible;
    record("setVisible " + idText(control) + (visible ? " true" : " false"));
}

void RecordingPlatform::setText(ControlId control, const Bytes& text) {
    existing(control).text = text;
    record("setText " + idText(control) + " " + text);
}

Bytes RecordingPlatform::text(ControlId control) const {
    return this->control(control).text;
}

void RecordingPlatform::setAccessibleName(ControlId control, const Bytes& name) {
    existing(control).accessibleName = name;
}

// Looks up with find() because operator[] would create a control for an unknown id.
RecordingPlatform::Control& RecordingPlatform::existing(ControlId control) {
    const auto it = controls_.find(control);
    if (it == controls_.end())
        throw PlatformError("no control " + idText(control));
    return it->second;
}

} // namespace installer
