#include "window/ScriptControls.h"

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
    const Position added =
        controls_.insert(controls_.end(), ScriptControl{name, id, key, {}, false});
    byName_.emplace(name, added);
    byId_.emplace(id, added);
    window_.setText(id, text);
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

// Width, height, top, left, visibility, text: in this order, each on its own.
void ScriptControls::update(const ScriptControl& control, ControlBounds bounds, bool visible,
                            const Bytes& text) {
    window_.setControlWidth(control.id, bounds.width);
    window_.setControlHeight(control.id, bounds.height);
    window_.setControlTop(control.id, bounds.top);
    window_.setControlLeft(control.id, bounds.left);
    window_.setVisible(control.id, visible);
    window_.setText(control.id, text);
}

bool ScriptControls::DeleteObjek(const Bytes& name) {
    const auto found = byName_.find(name);
    if (found == byName_.end())
        return false;
    const Position control = found->second;
    window_.destroyControl(control->id);
    names_.release(control->key);
    forget(control);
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
    }
    control.label = label;
}

const Bytes* ScriptControls::labelOfClicked(ControlId id) const {
    const auto found = byId_.find(id);
    if (found == byId_.end() || !found->second->bound)
        return nullptr;
    return &found->second->label;
}

} // namespace installer
