#include "ui/memory/MemoryWindow.h"

#include <string>
#include <utility>

namespace installer {

MemoryWindow::MemoryWindow(std::unique_ptr<PictureLoader> pictures)
    : pictures_(std::move(pictures)) {}

void MemoryWindow::tick(int count) {
    returnToEventLoop(); // whatever start-up asked of the loop comes before its first tick
    for (int delivered = 0; delivered < count && ticksNeeded(); ++delivered)
        deliverTick();
}

void MemoryWindow::deliverTick() {
    delivery_.tick();
    returnToEventLoop();
}

void MemoryWindow::repaint() {
    delivery_.paint();
    returnToEventLoop();
}

// Only an enabled control takes a click: while a box is up the window takes no input.
void MemoryWindow::click(ControlId control) {
    if (controls_.count(control) == 0 || !inputEnabled())
        return;
    delivery_.click(control);
    returnToEventLoop();
}

void MemoryWindow::userCloses() {
    delivery_.closeRequested();
    returnToEventLoop();
}

// Back in the loop, which is idle until the next event: the call asked for now comes. Inside a
// box's loop the delivery leaves it for the end of the box.
void MemoryWindow::returnToEventLoop() {
    if (std::exchange(idleCallDue_, false))
        delivery_.idle();
}

ControlId MemoryWindow::clickAt(int x, int y) {
    const ControlId hit = controlAt(x, y);
    if (hit != kNoControl)
        click(hit);
    return hit;
}

// Ids grow with creation, so the last hit in id order is the topmost.
ControlId MemoryWindow::controlAt(int x, int y) const {
    ControlId topmost = kNoControl;
    for (const auto& [id, c] : controls_)
        if (c.visible && x >= c.left && x < c.left + c.width && y >= c.top && y < c.top + c.height)
            topmost = id;
    return topmost;
}

void MemoryWindow::userTypes(ControlId control, const Bytes& text) {
    existing(control).text = text;
}

const MemoryWindow::Control& MemoryWindow::control(ControlId id) const {
    const auto it = controls_.find(id);
    if (it == controls_.end())
        throw PlatformError("no control " + std::to_string(id));
    return it->second;
}

MemoryWindow::Control& MemoryWindow::existing(ControlId control) {
    return const_cast<Control&>(std::as_const(*this).control(control));
}

void MemoryWindow::changeState(WindowState state) {
    if (state == WindowState::Maximized)
        bounds_ = Bounds{0, 0, kScreenWidth, kScreenHeight};
    else if (state == WindowState::Normal)
        bounds_ = normalBounds_;
    state_ = state;
}

// Any window obeys a size or a place it is given, a maximised one too (it stays maximised, and
// gets its normal bounds back when restored).
void MemoryWindow::changeBounds(const Bounds& bounds) {
    bounds_ = bounds;
    if (state_ == WindowState::Normal)
        normalBounds_ = bounds;
}

void MemoryWindow::setWidth(int width) {
    changeBound(&Bounds::width, width);
}

void MemoryWindow::setHeight(int height) {
    changeBound(&Bounds::height, height);
}

void MemoryWindow::setLeft(int left) {
    changeBound(&Bounds::left, left);
}

void MemoryWindow::setTop(int top) {
    changeBound(&Bounds::top, top);
}

// p1 may set the width alone and p2 the left and top apart, so one side changes at a time.
void MemoryWindow::changeBound(int Bounds::*side, int value) {
    Bounds changed = bounds_;
    changed.*side = value;
    changeBounds(changed);
}

int64_t MemoryWindow::loadPicture(const Bytes& fileName) {
    picture_.clear();
    const int64_t bytes = pictures_->load(fileName);
    picture_ = fileName;
    return bytes;
}

ControlId MemoryWindow::createControl(ControlKind kind, const Bytes& name) {
    const ControlId id = ++lastId_;
    Control control;
    control.kind = kind;
    control.name = name;
    controls_[id] = control;
    return id;
}

void MemoryWindow::destroyControl(ControlId control) {
    existing(control);
    controls_.erase(control);
    if (focused_ == control)
        focused_ = kNoControl;
}

void MemoryWindow::setBounds(ControlId control, int left, int top, int width, int height) {
    Control& c = existing(control);
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
}

} // namespace installer
