// The script's push buttons and edit boxes, and the click actions that continue the script at a
// label.

#include "script/TForm1.h"

namespace installer {

namespace {
constexpr uint8_t kPushButtonCode = 1;
constexpr uint8_t kEditBoxCode = 2;
} // namespace

ComponentId TForm1::controlNamed(const Bytes& name) const {
    if (!objekList_)
        return kNoComponent;
    const objek* record = objekList_->find(name);
    return record ? record->control : kNoComponent;
}

// A control that cannot be placed is taken off the window again: nothing half-made stays.
ComponentId TForm1::NewControl(ControlKind kind, const Bytes& name, uint8_t left, uint8_t top,
                               uint8_t width, uint8_t height, uint8_t visible) {
    const ComponentId control = platform_.createControl(kind, name);
    try {
        platform_.setBounds(control, left, top, width, height);
        platform_.setVisible(control, visible == 1);
    } catch (const PlatformError&) {
        platform_.destroyControl(control);
        throw;
    }
    return control;
}

// o 1 "name,type,left,top,width,height,visible,text": type 1 a push button, 2 an edit box; type and
// geometry count modulo 256. An existing name changes that control.
void TForm1::CreateOrUpdateControl() {
    Bytes name, text;
    CheckArgStart();
    ReadStrField(',', name);
    const auto type = static_cast<uint8_t>(ReadIntField(','));
    const auto left = static_cast<uint8_t>(ReadIntField(','));
    const auto top = static_cast<uint8_t>(ReadIntField(','));
    const auto width = static_cast<uint8_t>(ReadIntField(','));
    const auto height = static_cast<uint8_t>(ReadIntField(','));
    const uint8_t visible = ReadByteField();
    ReadStrField('"', text);
    if (argumentsCutShort())
        return;

    // Outside the command's error handling: a refused name is shown by the platform.
    if (objek* record = objekList_->find(name)) {
        platform_.setControlWidth(record->control, width);
        platform_.setControlHeight(record->control, height);
        platform_.setControlTop(record->control, top);
        platform_.setControlLeft(record->control, left);
        platform_.setVisible(record->control, visible == 1);
        platform_.setText(record->control, text);
        return;
    }
    if (type != kPushButtonCode && type != kEditBoxCode) {
        failed_ = 1;
        return;
    }
    const ControlKind kind =
        type == kPushButtonCode ? ControlKind::PushButton : ControlKind::EditBox;
    const ComponentId control = NewControl(kind, name, left, top, width, height, visible);
    objekList_->append(name, control);
    platform_.setText(control, text);
}

// o 2 "name"
void TForm1::DeleteControl() {
    Bytes name;
    CheckArgStart();
    ReadStrField('"', name);
    if (argumentsCutShort())
        return;
    reportingPlatformErrors([&] { DeleteObjek(name); });
}

// The click action of a deleted control stays with the window, and with it its name.
void TForm1::DeleteObjek(const Bytes& name) {
    const std::unique_ptr<objek> record = objekList_->unlink(name);
    if (!record) {
        failed_ = 1;
        return;
    }
    platform_.destroyControl(record->control);
}

// a 1 "control,label": the first binding gives the control its own action named "x" and the
// control's name; binding again only changes the label.
void TForm1::BindLabel() {
    Bytes controlName, label;
    CheckArgStart();
    ReadStrField(',', controlName);
    ReadStrField('"', label);
    if (argumentsCutShort())
        return;
    objek* record = objekList_->find(controlName);
    if (!record) {
        failed_ = 1;
        return;
    }
    reportingPlatformErrors([&] {
        if (platform_.hasAction(record->control)) {
            record->label = label;
            return;
        }
        // Binding empties the control's text (it takes the action's), so it is put back after.
        const Bytes savedText = platform_.text(record->control);
        const ComponentId action = platform_.createAction();
        platform_.bindAction(record->control, action);
        platform_.setComponentName(action, "x" + controlName);
        record->label = label;
        platform_.setText(record->control, savedText);
    });
}

// a 6 "control,variable": the control's whole text (what was typed, or a caption).
void TForm1::ReadControlText() {
    Bytes controlName, variable;
    CheckArgStart();
    ReadStrField(',', controlName);
    ReadStrField('"', variable);
    if (argumentsCutShort())
        return;
    const objek* record = objekList_->find(controlName);
    if (!record) {
        failed_ = 1;
        return;
    }
    reportingPlatformErrors([&] { SetStrVar(variable, platform_.text(record->control)); });
}

// A click ends the wait and moves the script to the line after the control's label; the next tick
// goes on there. A label that does not exist flags a fault that the next tick reports.
void TForm1::ButtonClickExecute(ComponentId action) {
    if (!objekList_)
        return;
    waiting_ = 0;
    const Bytes actionName = platform_.componentName(action);
    const Bytes controlName = actionName.empty() ? actionName : actionName.substr(1);
    const objek* record = objekList_->find(controlName);
    JumpToLabel(record ? record->label : Bytes{});
}

} // namespace installer
