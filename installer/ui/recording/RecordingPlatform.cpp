#include "ui/recording/RecordingPlatform.h"

#include <cctype>
#include <stdexcept>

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

std::string idText(ComponentId id) {
    return std::to_string(id);
}
} // namespace

void RecordingPlatform::tick(int count) {
    for (int i = 0; i < count && !closed_; ++i)
        deliverTick();
}

void RecordingPlatform::deliverTick() {
    if (events_)
        events_->hodinyTimer();
}

void RecordingPlatform::repaint() {
    ++repaints_;
    if (events_)
        events_->FormPaint();
}

void RecordingPlatform::click(ComponentId control) {
    const auto it = controls_.find(control);
    if (it == controls_.end() || it->second.action == kNoComponent || !events_)
        return;
    events_->ButtonClickExecute(it->second.action);
}

void RecordingPlatform::userTypes(ComponentId control, const Bytes& text) {
    existing(control).text = text;
}

const RecordingPlatform::Control& RecordingPlatform::control(ComponentId id) const {
    const auto it = controls_.find(id);
    if (it == controls_.end())
        throw std::logic_error("no control " + idText(id));
    return it->second;
}

ComponentId RecordingPlatform::componentNamed(const Bytes& name) const {
    const auto folded = [](Bytes text) {
        for (char& ch : text)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        return text;
    };
    if (name.empty())
        return kNoComponent;
    for (ComponentId id = 1; id <= lastId_; ++id)
        if (folded(names_.nameOf(id)) == folded(name))
            return id;
    return kNoComponent;
}

void RecordingPlatform::setBorderStyle(BorderStyle style) {
    border_ = style;
    record(std::string("setBorderStyle ") + nameOf(style));
}

void RecordingPlatform::setWindowState(WindowState state) {
    state_ = state;
    record(std::string("setWindowState ") + nameOf(state));
}

void RecordingPlatform::setWidth(int width) {
    width_ = width;
    record("setWidth " + std::to_string(width));
}

void RecordingPlatform::setHeight(int height) {
    height_ = height;
    record("setHeight " + std::to_string(height));
}

void RecordingPlatform::setLeft(int left) {
    left_ = left;
    record("setLeft " + std::to_string(left));
}

void RecordingPlatform::setTop(int top) {
    top_ = top;
    record("setTop " + std::to_string(top));
}

void RecordingPlatform::close() {
    closed_ = true;
    record("close");
}

void RecordingPlatform::loadPicture(const Bytes& fileName) {
    record("loadPicture " + fileName);
    if (pictures_.count(fileName) == 0) {
        loadedPicture_.clear();
        throw PlatformError("Cannot open picture " + fileName);
    }
    loadedPicture_ = fileName;
}

void RecordingPlatform::drawPicture(int x, int y) {
    if (!loadedPicture_.empty())
        record("drawPicture " + loadedPicture_ + " " + std::to_string(x) + " " + std::to_string(y));
}

MessageButton RecordingPlatform::messageBox(const Bytes& text, const Bytes& caption,
                                            MessageIcon icon) {
    record("messageBox " + caption + ": " + text);
    messages_.push_back({text, caption, icon});
    if (whileMessageBoxOpen)
        whileMessageBoxOpen();
    return MessageButton::Ok;
}

void RecordingPlatform::showErrorReport(const Bytes& message) {
    record("showErrorReport " + message);
    errorReports_.push_back(message);
    if (whileMessageBoxOpen)
        whileMessageBoxOpen();
}

ComponentId RecordingPlatform::createControl(ControlKind kind, const Bytes& name) {
    const ComponentId id = ++lastId_;
    names_.assign(id, name); // a refused name leaves nothing behind
    Control control;
    control.kind = kind;
    control.text = name; // a new control shows its name until its text is set
    controls_[id] = control;
    record(std::string("createControl ") + nameOf(kind) + " " + name + " -> " + idText(id));
    return id;
}

void RecordingPlatform::destroyControl(ComponentId control) {
    existing(control);
    controls_.erase(control);
    names_.release(control);
    record("destroyControl " + idText(control));
}

void RecordingPlatform::setBounds(ComponentId control, int left, int top, int width, int height) {
    Control& c = existing(control);
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    record("setBounds " + idText(control) + " " + std::to_string(left) + " " + std::to_string(top) +
           " " + std::to_string(width) + " " + std::to_string(height));
}

void RecordingPlatform::setControlWidth(ComponentId control, int width) {
    existing(control).width = width;
    record("setControlWidth " + idText(control) + " " + std::to_string(width));
}

void RecordingPlatform::setControlHeight(ComponentId control, int height) {
    existing(control).height = height;
    record("setControlHeight " + idText(control) + " " + std::to_string(height));
}

void RecordingPlatform::setControlTop(ComponentId control, int top) {
    existing(control).top = top;
    record("setControlTop " + idText(control) + " " + std::to_string(top));
}

void RecordingPlatform::setControlLeft(ComponentId control, int left) {
    existing(control).left = left;
    record("setControlLeft " + idText(control) + " " + std::to_string(left));
}

void RecordingPlatform::setVisible(ComponentId control, bool visible) {
    existing(control).visible = visible;
    record("setVisible " + idText(control) + (visible ? " true" : " false"));
}

void RecordingPlatform::setText(ComponentId control, const Bytes& text) {
    existing(control).text = text;
    record("setText " + idText(control) + " " + text);
}

Bytes RecordingPlatform::text(ComponentId control) const {
    return this->control(control).text;
}

ComponentId RecordingPlatform::createAction() {
    const ComponentId id = ++lastId_;
    actions_.insert(id);
    record("createAction -> " + idText(id));
    return id;
}

void RecordingPlatform::bindAction(ComponentId control, ComponentId action) {
    if (actions_.count(action) == 0)
        throw std::logic_error("no action " + idText(action));
    Control& c = existing(control);
    c.action = action;
    c.text.clear();
    c.enabled = true;
    c.visible = true;
    record("bindAction " + idText(control) + " " + idText(action));
}

bool RecordingPlatform::hasAction(ComponentId control) const {
    return this->control(control).action != kNoComponent;
}

void RecordingPlatform::setComponentName(ComponentId component, const Bytes& name) {
    if (controls_.count(component) == 0 && actions_.count(component) == 0)
        throw std::logic_error("no component " + idText(component));
    record("setComponentName " + idText(component) + " " + name);
    const Bytes old = names_.nameOf(component);
    names_.assign(component, name);
    const auto it = controls_.find(component);
    if (it != controls_.end() && it->second.text == old)
        it->second.text = name;
}

Bytes RecordingPlatform::componentName(ComponentId component) const {
    return names_.nameOf(component);
}

bool RecordingPlatform::processSystemEvents() {
    ++eventsCalls_;
    record("processSystemEvents");
    if (whileProcessingEvents)
        whileProcessingEvents();
    return closeAtEventsCall == 0 || eventsCalls_ < closeAtEventsCall;
}

RecordingPlatform::Control& RecordingPlatform::existing(ComponentId control) {
    const auto it = controls_.find(control);
    if (it == controls_.end())
        throw std::logic_error("no control " + idText(control));
    return it->second;
}

} // namespace installer
