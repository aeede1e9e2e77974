// The script's push buttons and edit boxes, and the labels a click on them continues at.

#include "commands/Commands.h"

#include <string>

namespace installer {

namespace {
constexpr uint8_t kPushButtonCode = 1;
constexpr uint8_t kEditBoxCode = 2;

// Runs a command's window work; an error the window raises is the command's to report.
template <class Work> void catchingPlatformErrors(Faults& faults, Work work) {
    try {
        work();
    } catch (const PlatformError& error) {
        faults.catchError(error.message());
    }
}
} // namespace

std::optional<ControlKind> controlKindOfType(uint8_t type) {
    if (type == kPushButtonCode)
        return ControlKind::PushButton;
    if (type == kEditBoxCode)
        return ControlKind::EditBox;
    return std::nullopt;
}

// The type code and the geometry count modulo 256; the visible flag is a digit, 1 for visible. An
// existing name changes that control (its type code unused). A new one needs a free place.
void CreateOrUpdateControl(ArgumentReader& args, ScriptControls& controls, Faults& faults) {
    args.CheckArgStart();
    const Bytes name = args.ReadStrField(',');
    const auto type = static_cast<uint8_t>(args.ReadIntField(','));
    ControlBounds bounds;
    bounds.left = static_cast<uint8_t>(args.ReadIntField(','));
    bounds.top = static_cast<uint8_t>(args.ReadIntField(','));
    bounds.width = static_cast<uint8_t>(args.ReadIntField(','));
    bounds.height = static_cast<uint8_t>(args.ReadIntField(','));
    const bool visible = args.ReadByteField() == 1;
    const Bytes text = args.ReadStrField('"');
    if (args.cutShort())
        return;

    // Outside the command's error handling: a refused name is shown by the window's report.
    if (const ScriptControl* existing = controls.find(name)) {
        controls.update(*existing, bounds, visible, text);
        return;
    }
    const auto kind = controlKindOfType(type);
    if (!kind) {
        faults.fail("the type must be 1 (push button) or 2 (edit box)", args.fieldBegin(1));
        return;
    }
    if (!controls.hasRoom()) {
        faults.fail("the window already holds " + std::to_string(ScriptControls::kMostControls) +
                    " controls, the most it takes; o 2 frees a place",
                    args.fieldBegin(0));
        return;
    }
    controls.add(*kind, name, bounds, visible, text);
}

void DeleteControl(ArgumentReader& args, ScriptControls& controls, Faults& faults) {
    args.CheckArgStart();
    const Bytes name = args.ReadStrField('"');
    if (args.cutShort())
        return;
    catchingPlatformErrors(faults, [&] {
        if (!controls.DeleteObjek(name))
            faults.fail("no control " + name, args.fieldBegin(0));
    });
}

void BindLabel(ArgumentReader& args, ScriptControls& controls, Faults& faults) {
    args.CheckArgStart();
    const Bytes controlName = args.ReadStrField(',');
    const Bytes label = args.ReadStrField('"');
    if (args.cutShort())
        return;
    ScriptControl* control = controls.find(controlName);
    if (!control) {
        faults.fail("no control " + controlName, args.fieldBegin(0));
        return;
    }
    catchingPlatformErrors(faults, [&] { controls.bind(*control, label); });
}

// The control's whole text: what was typed into an edit box, a button's caption.
void ReadControlText(ArgumentReader& args, const ScriptControls& controls, const Platform& window,
                     Variables& variables, Faults& faults) {
    args.CheckArgStart();
    const Bytes controlName = args.ReadStrField(',');
    const Bytes variable = args.ReadStrField('"');
    if (args.cutShort())
        return;
    const ScriptControl* control = controls.find(controlName);
    if (!control) {
        faults.fail("no control " + controlName, args.fieldBegin(0));
        return;
    }
    catchingPlatformErrors(faults,
                           [&] { variables.SetStrVar(variable, window.text(control->id)); });
}

} // namespace installer
