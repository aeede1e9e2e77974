/*
 * Stands in for a real window by keeping its state in MemoryWindow and writing the calls it
 * receives as text lines through record(). Boxes and system events are answered here at once, with
 * hooks that let a test act in the middle of them. Pictures come from a table of names and sizes
 * filled by addPicture(), or from a loader the caller supplies. Whether a line is recorded before
 * or after the underlying call decides what the record shows when that call fails or causes
 * further calls.
 */
#include "RecordingPlatform.h"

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

std::string idText(ControlId id) {
    return std::to_string(id);
}
} // namespace

// The pictures a test names, each with the size of its file.
class RecordingPlatform::PictureTable : public PictureLoader {
  public:
    // Names must match exactly as they were added; an unknown one throws PlatformError.
    int64_t load(const Bytes& fileName) override {
        const auto found = sizes.find(fileName);
        if (found == sizes.end())
            throw PlatformError("Cannot open picture " + fileName);
        return found->second;
    }
    std::map<Bytes, int64_t> sizes;
};

RecordingPlatform::RecordingPlatform() : RecordingPlatform(new PictureTable) {}

// The base class takes ownership of the table, while table_ keeps a plain pointer to the same
// object so that pictures can still be added later.
RecordingPlatform::RecordingPlatform(PictureTable* table)
    : MemoryWindow(std::unique_ptr<PictureLoader>(table)), table_(table) {}

// table_ stays null here, which makes addPicture() throw and removePicture() do nothing.
RecordingPlatform::RecordingPlatform(std::unique_ptr<PictureLoader> pictures)
    : MemoryWindow(std::move(pictures)) {}

void RecordingPlatform::addPicture(const Bytes& name, int64_t bytes) {
    if (!table_)
        throw std::logic_error("this window loads its pictures through its own loader");
    // Adding a name again replaces its size.
    table_->sizes[name] = bytes;
}

void RecordingPlatform::removePicture(const Bytes& name) {
    if (table_)
        table_->sizes.erase(name);
}

void RecordingPlatform::deliverTick() {
    // Counted before delivery, so code run by the tick already sees it in ticksDelivered().
    ++ticksDelivered_;
    MemoryWindow::deliverTick();
}

void RecordingPlatform::repaint() {
    ++repaints_;
    MemoryWindow::repaint();
}

void RecordingPlatform::userCloses() {
    // Recorded first, so whatever the closing leads to is listed after it.
    record("userCloses");
    MemoryWindow::userCloses();
}

void RecordingPlatform::destroyWindow() {
    MemoryWindow::destroyWindow();
    record("close");
}

bool RecordingPlatform::pumpSystemEvents() {
    ++eventsCalls_;
    record("processSystemEvents");
    if (whileProcessingEvents)
        whileProcessingEvents();
    // Calls count from 1, so 0 never matches and 2 closes during the second call. The check
    // follows the hook, which can therefore still set closeAtEventsCall for the current call.
    if (eventsCalls_ == closeAtEventsCall)
        delivery_.closeRequested();
    return false;
}

void RecordingPlatform::runMessageBox(const Bytes& text, const Bytes& caption, MessageIcon icon) {
    record("messageBox " + caption + ": " + text);
    // Stored before the hook runs, so the hook can read the open box from messages(). The box
    // counts as answered when the hook returns.
    messages_.push_back({text, caption, icon});
    if (whileMessageBoxOpen)
        whileMessageBoxOpen();
}

void RecordingPlatform::runErrorBox(const Bytes& message) {
    record("showErrorReport " + message);
    errorReports_.push_back(message);
    // Error reports share the message box hook; a hook that must tell them apart can look at
    // errorReports().
    if (whileMessageBoxOpen)
        whileMessageBoxOpen();
}

void RecordingPlatform::setBorderStyle(BorderStyle style) {
    // State first, then the line, as in the other setters: a call that throws leaves no line
    // behind.
    MemoryWindow::setBorderStyle(style);
    record(std::string("setBorderStyle ") + nameOf(style));
}

void RecordingPlatform::setWindowState(WindowState state) {
    MemoryWindow::setWindowState(state);
    record(std::string("setWindowState ") + nameOf(state));
}

void RecordingPlatform::setWidth(int width) {
    MemoryWindow::setWidth(width);
    record("setWidth " + std::to_string(width));
}

void RecordingPlatform::setHeight(int height) {
    MemoryWindow::setHeight(height);
    record("setHeight " + std::to_string(height));
}

void RecordingPlatform::setLeft(int left) {
    MemoryWindow::setLeft(left);
    record("setLeft " + std::to_string(left));
}

void RecordingPlatform::setTop(int top) {
    MemoryWindow::setTop(top);
    record("setTop " + std::to_string(top));
}

int64_t RecordingPlatform::loadPicture(const Bytes& fileName) {
    // Recorded before loading, unlike the setters, so that a load that fails still appears in the
    // record.
    record("loadPicture " + fileName);
    return MemoryWindow::loadPicture(fileName);
}

void RecordingPlatform::drawPicture(int x, int y) {
    // Nothing is painted; with no picture loaded no line is written either. A picture "a.bmp" at
    // 10, 20 gives "drawPicture a.bmp 10 20".
    if (!picture().empty())
        record("drawPicture " + picture() + " " + std::to_string(x) + " " + std::to_string(y));
}

ControlId RecordingPlatform::createControl(ControlKind kind, const Bytes& name) {
    const ControlId id = MemoryWindow::createControl(kind, name);
    // The id is known only after the control is made. This line ties name to id, as in
    // "createControl PushButton ok -> 3"; later lines give the id alone, as in "setVisible 3
    // true".
    record(std::string("createControl ") + nameOf(kind) + " " + name + " -> " + idText(id));
    return id;
}

void RecordingPlatform::destroyControl(ControlId control) {
    MemoryWindow::destroyControl(control);
    record("destroyControl " + idText(control));
}

void RecordingPlatform::setBounds(ControlId control, int left, int top, int width, int height) {
    MemoryWindow::setBounds(control, left, top, width, height);
    record("setBounds " + idText(control) + " " + std::to_string(left) + " " + std::to_string(top) +
           " " + std::to_string(width) + " " + std::to_string(height));
}

void RecordingPlatform::setVisible(ControlId control, bool visible) {
    MemoryWindow::setVisible(control, visible);
    record("setVisible " + idText(control) + (visible ? " true" : " false"));
}

void RecordingPlatform::setText(ControlId control, const Bytes& text) {
    MemoryWindow::setText(control, text);
    // The text goes in unquoted and unescaped, so a line break in it stays inside this one entry.
    record("setText " + idText(control) + " " + text);
}

} // namespace installer
