/*
 * Plays a script without a display by standing in for the user. It ticks an in-memory window until
 * the script rests, then applies the queued answers up to and including the next click, and
 * repeats. A single index walks the answers forward, so they are used strictly in the order given.
 * The run ends when the script stops waiting, the window closes, an answer does not fit or no
 * click is left, and the returned status tells these apart from success.
 */
#include "ui/headless/HeadlessRun.h"

#include "text/CodePage1250.h"

#include <memory>

namespace installer {

namespace {
// Ticks delivered between two looks at whether the script rests; a script that never does runs
// on, as it would in a window.
constexpr int kTicksBetweenLooks = 1000;

const char* optionOf(const HeadlessAction& action) {
    return action.kind == HeadlessAction::Kind::Click ? "--click" : "--type";
}
} // namespace

HeadlessWindow::HeadlessWindow(LocalName localName, TextSink& err)
    : MemoryWindow(std::make_unique<PictureFiles>(std::move(localName))), err_(err) {}

// Printing the box is the whole answer to it: control returns at once, so an unattended run does
// not stop here.
void HeadlessWindow::runMessageBox(const Bytes& text, const Bytes& caption, MessageIcon) {
    err_ << utf8FromWindows1250(caption) << ": " << utf8FromWindows1250(text) << " [OK]" << lineEnd;
}

void HeadlessWindow::runErrorBox(const Bytes& message) {
    err_ << "installer: " << utf8FromWindows1250(message) << " [OK]" << lineEnd;
}

HeadlessRun::HeadlessRun(FileSystem& files, LocalName localName, ScriptTextOf scriptText,
                         std::vector<HeadlessAction> actions, TextSink& err)
    : window_(std::move(localName), err), interpreter_(window_, files),
      scriptText_(std::move(scriptText)), actions_(std::move(actions)), err_(err) {
    // Window and interpreter need each other; the interpreter took the window when it was built,
    // so the link back is made once both exist.
    window_.attach(interpreter_);
}

// With the answers type, type, click, click, the first rest uses up three of them and the second
// rest the last one.
int HeadlessRun::run() {
    interpreter_.start();
    for (;;) {
        runUntilRest();
        if (window_.closed() || !interpreter_.waiting())
            return finish();
        for (; next_ < actions_.size() && actions_[next_].kind == HeadlessAction::Kind::Type;
             ++next_)
            if (!typeInto(actions_[next_]))
                return kUsageStatus;
        // Texts with no click after them also end here, since typing is not taken as moving the
        // script on.
        if (next_ == actions_.size()) {
            err_ << "installer: the script waits for a click and no --click is left; it could "
                    "take "
                 << clickableControls() << lineEnd;
            return kNoClickLeftStatus;
        }
        if (!clickOn(actions_[next_++]))
            return kUsageStatus;
    }
}

void HeadlessRun::runUntilRest() {
    while (!window_.closed() && window_.ticksNeeded())
        window_.tick(kTicksBetweenLooks);
}

// The script ended, quit or failed. An answer it never asked for means the run went another way
// than its caller expected, which a caller must hear of even when the script succeeded.
int HeadlessRun::finish() {
    // A reported fault outranks leftover answers: the status is 1 and the unused ones are not
    // mentioned.
    if (interpreter_.anyReportShown())
        return 1;
    if (next_ < actions_.size()) {
        const HeadlessAction& unused = actions_[next_];
        err_ << "installer: the script ended before " << optionOf(unused) << " " << unused.control
             << lineEnd;
        return kUsageStatus;
    }
    return 0;
}

// The control must exist, be visible and be an edit box. Each refusal prints its own reason, so
// run() only has to return the status.
bool HeadlessRun::typeInto(const HeadlessAction& action) {
    const ControlId id = reachable("--type", action.control);
    if (id == kNoControl)
        return false;
    if (window_.control(id).kind != ControlKind::EditBox) {
        err_ << "installer: --type " << action.control << ": the control is a button, not an "
             << "edit box" << lineEnd;
        return false;
    }
    window_.userTypes(id, scriptText_(action.text));
    return true;
}

bool HeadlessRun::clickOn(const HeadlessAction& action) {
    const ControlId id = reachable("--click", action.control);
    if (id == kNoControl)
        return false;
    // Without this test the click would change nothing, and the run would come back to the same
    // wait and spend the next answer on it.
    if (!interpreter_.controls().labelOfClicked(id)) {
        err_ << "installer: --click " << action.control << ": the control is bound to no "
             << "label, so a click on it would do nothing; the script could take "
             << clickableControls() << lineEnd;
        return false;
    }
    window_.click(id);
    return true;
}

// Finds a control a user could see, or prints why not and returns kNoControl. The name is
// converted to the script's bytes first, as the interpreter knows its controls by those.
ControlId HeadlessRun::reachable(const std::string& option, const std::string& name) {
    const ControlId id = interpreter_.controls().controlNamed(scriptText_(name));
    // The missing control is tested first, so the window is not asked about an id that stands for
    // none. A null reason means the control can be used.
    const char* why = id == kNoControl               ? "there is no such control"
                      : !window_.control(id).visible ? "the control is hidden"
                                                     : nullptr;
    if (!why)
        return id;
    err_ << "installer: " << option << " " << name << ": " << why << "; the script could take "
         << clickableControls() << lineEnd;
    return kNoControl;
}

// The visible controls a click would move on, in the order the script made them.
std::string HeadlessRun::clickableControls() const {
    std::string names;
    for (const auto& [id, control] : window_.controls()) {
        // The same conditions clickOn() applies, so what is suggested here would be accepted as a
        // click at this moment.
        if (!control.visible || !interpreter_.controls().labelOfClicked(id))
            continue;
        names += (names.empty() ? "" : ", ") + std::string("--click ") +
                 utf8FromWindows1250(control.name);
    }
    // Never empty, because the callers end their sentence with it; two controls read as "--click
    // a, --click b".
    return names.empty() ? "no click (no visible control is bound to a label)" : names;
}

} // namespace installer
