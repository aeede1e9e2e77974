/*
 * Creates, changes and deletes the script's controls on the window, and works out what a screen
 * reader says for them. The records stand in order of creation, and two indexes, by name and by
 * id, hold positions into that sequence, so a record has to enter and leave all three together.
 * Commands that build the page only mark edit box names as stale or the page as changed. A later
 * call to settlePage does that work once, names first and focus second.
 */
#include "window/ScriptControls.h"

#include <iterator>

namespace installer {

ScriptControl* ScriptControls::find(const Bytes& name) {
    const auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : &*found->second;
}

const ScriptControl* ScriptControls::find(const Bytes& name) const {
    // The cast is harmless because the other overload only looks up and changes nothing.
    return const_cast<ScriptControls*>(this)->find(name);
}

ControlId ScriptControls::controlNamed(const Bytes& name) const {
    const ScriptControl* control = find(name);
    return control ? control->id : kNoControl;
}

void ScriptControls::add(ControlKind kind, const Bytes& name, ControlBounds bounds, bool visible,
                         const Bytes& text) {
    // The key is new, so a name held by any other component is refused in NewControl before a
    // record or an index entry is made.
    const ComponentKey key = newKey();
    const ControlId id = NewControl(kind, name, key, bounds, visible);
    const Position added = controls_.insert(
        controls_.end(), ScriptControl{name, id, key, {}, false, kind, visible, {}, bounds});
    byName_.emplace(name, added);
    byId_.emplace(id, added);
    window_.setText(id, text);
    namesStale_ = true;
    pageChanged_ = true;
}

ControlId ScriptControls::NewControl(ControlKind kind, const Bytes& name, ComponentKey key,
                                     ControlBounds bounds, bool visible) {
    names_.assign(key, name); // a refused name throws before anything exists
    ControlId id = kNoControl;
    try {
        id = window_.createControl(kind, name);
        // The control shows its own name at first; add replaces that with the script's text once
        // the record exists.
        window_.setText(id, name);
        window_.setBounds(id, bounds.left, bounds.top, bounds.width, bounds.height);
        window_.setVisible(id, visible);
    } catch (const PlatformError&) {
        // Nothing half-made stays on the window.
        if (id != kNoControl)
            window_.destroyControl(id);
        names_.release(key);
        throw;
    }
    return id;
}

// The bounds, then visibility, then text. The four bounds go in one call: set one by one, in
// whatever order, they end the same, and a window would only move the control four times.
void ScriptControls::update(const ScriptControl& control, ControlBounds bounds, bool visible,
                            const Bytes& text) {
    // Compared before the setters run, since afterwards the text would always match. A pure move
    // does not count as a new look, yet it still makes names stale, because they depend on
    // position.
    const bool looksNew = control.visible != visible || window_.text(control.id) != text;
    window_.setBounds(control.id, bounds.left, bounds.top, bounds.width, bounds.height);
    window_.setVisible(control.id, visible);
    window_.setText(control.id, text);
    const Position changed = byId_.at(control.id);
    changed->visible = visible;
    changed->bounds = bounds;
    namesStale_ = true;
    pageChanged_ = pageChanged_ || looksNew;
}

bool ScriptControls::DeleteObjek(const Bytes& name) {
    const auto found = byName_.find(name);
    if (found == byName_.end())
        return false;
    const Position control = found->second;
    window_.destroyControl(control->id);
    names_.release(control->key);
    forget(control);
    namesStale_ = true;
    pageChanged_ = true;
    return true;
}

void ScriptControls::forget(Position control) {
    // The record goes last: both index keys are read from it.
    byName_.erase(control->name);
    byId_.erase(control->id);
    controls_.erase(control);
}

void ScriptControls::bind(ScriptControl& control, const Bytes& label) {
    // Only the first binding takes an action name and shows the control; later ones just replace
    // the label. If the name is refused, the exception leaves the control unbound and as visible
    // as it was.
    if (!control.bound) {
        // The action's name is the one thing that can be refused, so it is taken first.
        names_.assign(newKey(), clickActionName(control.name));
        window_.setVisible(control.id, true);
        // Read before visible is set below, so only a control that was hidden counts as a page
        // change.
        pageChanged_ = pageChanged_ || !control.visible;
        control.bound = true;
        control.visible = true;
        // A bound button no longer serves as a label, so a box named after it needs another name.
        namesStale_ = true;
    }
    control.label = label;
}

const Bytes* ScriptControls::labelOfClicked(ControlId id) const {
    const auto found = byId_.find(id);
    if (found == byId_.end() || !found->second->bound)
        return nullptr;
    return &found->second->label;
}

Bytes withoutMnemonic(const Bytes& text) {
    Bytes said;
    for (size_t i = 0; i < text.size(); ++i) {
        // The character after an ampersand is copied untested, so "&Next" gives "Next" and "A &&
        // B" gives "A & B"; an ampersand at the very end stays.
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        said += text[i];
    }
    return said;
}

bool ScriptControls::hasCaption(const ScriptControl& control) const {
    return control.kind == ControlKind::PushButton && control.visible &&
           !withoutMnemonic(window_.text(control.id)).empty();
}

bool ScriptControls::isLabel(const ScriptControl& control) const {
    return !control.bound && hasCaption(control);
}

// Walks back in order of creation, not by place on the page, passing over hidden, bound and
// captionless buttons. An earlier edit box ends the search, so a label serves only the first box
// made after it: with label, box, box, the second box gets null.
const ScriptControl* ScriptControls::labelBefore(ConstPosition position) const {
    while (position != controls_.begin()) {
        --position;
        if (position->kind == ControlKind::EditBox)
            return nullptr;
        if (isLabel(*position))
            return &*position;
    }
    return nullptr;
}

// Rows from the top, each from the left; of two controls at one corner the older first.
struct ScriptControls::ReadingPlace {
    // The defaulted comparison follows the order of these members, so they must not be rearranged.
    // A control at top 100, left 300 comes before one at top 101, left 0.
    int top = 0;
    int left = 0;
    size_t made = 0;
    auto operator<=>(const ReadingPlace&) const = default;
};

ScriptControls::ReadingPlace ScriptControls::readingPlace(const ScriptControl& control,
                                                          size_t made) {
    return ReadingPlace{control.bounds.top, control.bounds.left, made};
}

struct ScriptControls::Caption {
    ReadingPlace place;
    Bytes said;
};

std::vector<ScriptControls::Caption> ScriptControls::captions() const {
    std::vector<Caption> found;
    size_t made = 0;
    for (const ScriptControl& control : controls_) {
        if (hasCaption(control))
            found.push_back(
                {readingPlace(control, made), withoutMnemonic(window_.text(control.id))});
        // Counts every control, captioned or not, so that the numbers agree with those
        // nameEditBoxes gives the boxes.
        ++made;
    }
    return found;
}

// The caption just before the box in reading order, else the one just after it.
const Bytes* ScriptControls::captionNearest(const ReadingPlace& box,
                                            const std::vector<Caption>& captions) {
    // For a box at top 100, left 80 and captions at (40, 0), (100, 10) and (130, 0), before moves
    // on to (100, 10) and wins over after, however near that is. The result points into the
    // caller's vector and lives no longer than it.
    const Caption* before = nullptr;
    const Caption* after = nullptr;
    for (const Caption& caption : captions) {
        if (caption.place < box && (!before || before->place < caption.place))
            before = &caption;
        else if (box < caption.place && (!after || caption.place < after->place))
            after = &caption;
    }
    const Caption* nearest = before ? before : after;
    return nearest ? &nearest->said : nullptr;
}

// A box's name depends on controls anywhere on the page, so the names are worked out once the
// page is whole rather than after each command that builds it.
void ScriptControls::nameEditBoxes() {
    const std::vector<Caption> all = captions();
    size_t made = 0;
    for (Position at = controls_.begin(); at != controls_.end(); ++at, ++made) {
        if (at->kind != ControlKind::EditBox)
            continue;
        // The control's own name is the last resort, used when neither a label made before the box
        // nor any visible caption is found.
        Bytes spoken = at->name;
        if (const ScriptControl* label = labelBefore(at))
            spoken = withoutMnemonic(window_.text(label->id));
        else if (const Bytes* caption = captionNearest(readingPlace(*at, made), all))
            spoken = *caption;
        // The window is told only of a changed name; the record remembers what it was last told.
        if (spoken == at->spokenName)
            continue;
        at->spokenName = spoken;
        window_.setAccessibleName(at->id, spoken);
    }
}

void ScriptControls::focusFirstControl() {
    // First means oldest here, not topmost; with no visible control the focus stays where it is.
    for (const ScriptControl& control : controls_) {
        if (control.visible) {
            window_.focusControl(control.id);
            return;
        }
    }
}

void ScriptControls::settlePage() {
    // Names come before focus, so that a box receiving the focus is announced by its new name. The
    // flags are cleared last: if a window call throws, the work is still due at the next call.
    if (namesStale_)
        nameEditBoxes();
    if (pageChanged_)
        focusFirstControl();
    namesStale_ = false;
    pageChanged_ = false;
}

Bytes ScriptControls::accessibleName(const ScriptControl& control) const {
    if (control.kind == ControlKind::PushButton)
        return withoutMnemonic(window_.text(control.id));
    // As of the last settled page: a new box answers an empty name until settlePage has run, while
    // a button's caption is read live.
    return control.spokenName;
}

} // namespace installer
