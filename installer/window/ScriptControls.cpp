#include "window/ScriptControls.h"

#include <iterator>

namespace installer {

ScriptControl* ScriptControls::find(const Bytes& name) {
    const auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : &*found->second;
}

const ScriptControl* ScriptControls::find(const Bytes& name) const {
    return const_cast<ScriptControls*>(this)->find(name);
}

ControlId ScriptControls::controlNamed(const Bytes& name) const {
    const ScriptControl* control = find(name);
    return control ? control->id : kNoControl;
}

void ScriptControls::add(ControlKind kind, const Bytes& name, ControlBounds bounds, bool visible,
                         const Bytes& text) {
    const ComponentKey key = newKey();
    const ControlId id = NewControl(kind, name, key, bounds, visible);
    const Position added = controls_.insert(
        controls_.end(), ScriptControl{name, id, key, {}, false, kind, visible, {}});
    byName_.emplace(name, added);
    byId_.emplace(id, added);
    window_.setText(id, text);
    if (kind == ControlKind::EditBox)
        rename(*added);
}

ControlId ScriptControls::NewControl(ControlKind kind, const Bytes& name, ComponentKey key,
                                     ControlBounds bounds, bool visible) {
    names_.assign(key, name); // a refused name throws before anything exists
    ControlId id = kNoControl;
    try {
        id = window_.createControl(kind, name);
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
    window_.setBounds(control.id, bounds.left, bounds.top, bounds.width, bounds.height);
    window_.setVisible(control.id, visible);
    window_.setText(control.id, text);
    const Position changed = byId_.at(control.id);
    changed->visible = visible;
    if (changed->kind == ControlKind::PushButton)
        renameEditBoxFrom(std::next(changed));
}

bool ScriptControls::DeleteObjek(const Bytes& name) {
    const auto found = byName_.find(name);
    if (found == byName_.end())
        return false;
    const Position control = found->second;
    window_.destroyControl(control->id);
    names_.release(control->key);
    const bool button = control->kind == ControlKind::PushButton;
    const Position next = std::next(control);
    forget(control);
    if (button)
        renameEditBoxFrom(next);
    return true;
}

void ScriptControls::forget(Position control) {
    byName_.erase(control->name);
    byId_.erase(control->id);
    controls_.erase(control);
}

void ScriptControls::bind(ScriptControl& control, const Bytes& label) {
    if (!control.bound) {
        // The action's name is the one thing that can be refused, so it is taken first.
        names_.assign(newKey(), clickActionName(control.name));
        window_.setVisible(control.id, true);
        control.bound = true;
        control.visible = true;
        if (control.kind == ControlKind::PushButton)
            renameEditBoxFrom(std::next(byId_.at(control.id)));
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
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        said += text[i];
    }
    return said;
}

bool ScriptControls::isLabel(const ScriptControl& control) const {
    return control.kind == ControlKind::PushButton && !control.bound && control.visible &&
           !withoutMnemonic(window_.text(control.id)).empty();
}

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

void ScriptControls::rename(ScriptControl& editBox) {
    const Position at = byId_.at(editBox.id);
    const ScriptControl* label = labelBefore(at);
    const Bytes spoken = label ? withoutMnemonic(window_.text(label->id)) : editBox.name;
    if (spoken == editBox.spokenName)
        return;
    editBox.spokenName = spoken;
    window_.setAccessibleName(editBox.id, spoken);
}

void ScriptControls::renameEditBoxFrom(Position from) {
    for (Position at = from; at != controls_.end(); ++at) {
        if (at->kind == ControlKind::EditBox) {
            rename(*at);
            return;
        }
        if (isLabel(*at))
            return;
    }
}

Bytes ScriptControls::accessibleName(const ScriptControl& control) const {
    if (control.kind == ControlKind::PushButton)
        return withoutMnemonic(window_.text(control.id));
    return control.spokenName;
}

} // namespace installer
