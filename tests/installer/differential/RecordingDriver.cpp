/*
 * Runs a script against an in-memory window and tells what became of it in the same terms as the
 * real windows. start() comes first, as it connects the journal to the message boxes. settle()
 * then advances the ticks by hand until the script rests, and the clicks, typing and window and
 * control lines work on the state it left.
 */
#include "RecordingDriver.h"

namespace installer::test {

const char* nameOf(WindowState state) {
    switch (state) {
    case WindowState::Normal:
        return "normal";
    case WindowState::Minimized:
        return "minimized";
    default:
        return "maximized";
    }
}

// Members are built in the order the class declares them, so files_ and platform_ must stay ahead
// of the interpreter_ made from them.
RecordingDriver::RecordingDriver(std::unique_ptr<FileSystem> files, LocalName localName)
    : files_(std::move(files)), platform_(std::make_unique<PictureFiles>(std::move(localName))),
      interpreter_(platform_, *files_) {
    platform_.attach(witness_);
    interpreter_.setLog(log_);
    platform_.setWidth(kStartWidth);
    platform_.setHeight(kStartHeight);
}

void RecordingDriver::start(Observation& journal) {
    // Set before the interpreter starts, as the first run may already open a box. The journal is
    // captured by reference and must outlive these calls.
    platform_.whileMessageBoxOpen = [this, &journal] { noteBox(journal); };
    interpreter_.start();
}

void RecordingDriver::noteBox(Observation& journal) {
    // The counters persist between calls, so each message is noted once.
    for (; messagesSeen_ < platform_.messages().size(); ++messagesSeen_) {
        const auto& message = platform_.messages()[messagesSeen_];
        journal.addReport(message.caption, message.text);
    }
    for (; errorReportsSeen_ < platform_.errorReports().size(); ++errorReportsSeen_)
        journal.addErrorReport("{application}", platform_.errorReports()[errorReportsSeen_]);
}

Settled RecordingDriver::settle() {
    for (int i = 0; i < kPatience && !platform_.closed() && platform_.ticksNeeded(); ++i)
        platform_.tick();
    // The window appears once the script's first run is over, and paints itself then.
    if (!shown_ && !platform_.closed()) {
        shown_ = true;
        platform_.repaint();
    }
    // Closed is tested first, so it wins even if ticks are still needed or the script waits.
    if (platform_.closed())
        return Settled::Closed;
    if (platform_.ticksNeeded())
        return Settled::Running;
    if (interpreter_.waiting())
        return Settled::Waiting;
    return interpreter_.atEnd() ? Settled::Ended : Settled::Running;
}

std::vector<std::string> RecordingDriver::clickAt(int x, int y) {
    platform_.clickAt(x, y);
    return witness_.takeClicked();
}

std::pair<int, int> RecordingDriver::centreOf(const std::string& control) {
    const ControlId id = interpreter_.controls().controlNamed(control);
    if (id == kNoControl || !platform_.control(id).visible)
        return {-1, -1};
    const auto& c = platform_.control(id);
    // Halves are cut to whole pixels: left 10 and width 75 give 47.
    return {c.left + c.width / 2, c.top + c.height / 2};
}

void RecordingDriver::type(const std::string& control, const std::string& text) {
    const ControlId id = interpreter_.controls().controlNamed(control);
    if (id != kNoControl)
        platform_.userTypes(id, text);
}

std::vector<std::string> RecordingDriver::controlLines() {
    std::vector<std::string> lines;
    for (const auto& [id, name] : witness_.liveControls()) {
        const auto& c = platform_.control(id);
        lines.push_back(controlLine(
            name, c.kind == ControlKind::EditBox, c.visible, c.left, c.top, c.width, c.height,
            c.text, interpreter_.controls().accessibleName(*interpreter_.controls().find(name))));
    }
    return lines;
}

// The expected line is ignored: no window manager has a say here, so there is nothing to wait for.
std::string RecordingDriver::windowLine(const std::string&) {
    return installer::test::windowLine(platform_.borderStyle() == BorderStyle::None,
                                       nameOf(platform_.windowState()), platform_.left(),
                                       platform_.top(), platform_.width(), platform_.height());
}

} // namespace installer::test
