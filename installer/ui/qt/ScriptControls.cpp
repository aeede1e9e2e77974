/*
 * Keeps the script's buttons and edit boxes as Qt widgets and ties their ids to names and click
 * actions. Controls and actions draw ids from one counter, so an id stands for one or the other,
 * never both. A button's signal and a left press filtered from an edit box both end in
 * deliverClick, which reports the bound action, not the control.
 */
#include "ui/qt/ScriptControls.h"

#include "ui/qt/Windows1250.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <limits>

namespace installer {

ScriptControls::ScriptControls(QWidget& window, std::function<void(ComponentId)> onClick)
    : window_(window), onClick_(std::move(onClick)) {}

ComponentId ScriptControls::createControl(ControlKind kind, const Bytes& name) {
    // The id is spent even if the name is then refused: when 1 is refused, the next component gets
    // 2.
    const ComponentId id = nextId_++;
    names_.assign(id, name); // a refused name throws before anything exists

    QWidget* widget = nullptr;
    if (kind == ControlKind::PushButton) {
        auto* button = new QPushButton(&window_);
        // Return presses the focused button as well as Space does.
        button->setAutoDefault(true);
        connect(button, &QPushButton::clicked, this, [this, id] { deliverClick(id); });
        widget = button;
    } else {
        auto* edit = new QLineEdit(&window_);
        // QLineEdit's default limit of 32767 characters would cut longer text short.
        edit->setMaxLength(std::numeric_limits<int>::max());
        // QLineEdit has no clicked signal, so its presses are caught in eventFilter.
        edit->installEventFilter(this);
        widget = edit;
    }
    widget->setObjectName(decodeText(name));
    Control& created = controls_[id] = Control{kind, widget, kNoComponent};
    // A new control shows its name until its text is set.
    setWidgetText(created, decodeText(name));
    widget->show();
    return id;
}

void ScriptControls::destroyControl(ComponentId id) {
    Control& doomed = control(id);
    // Deleting the widget also takes it off its parent window. `doomed` refers into the map and
    // must not be used after the erase.
    delete doomed.widget.data();
    controls_.erase(id);
    names_.release(id);
}

QWidget& ScriptControls::widget(ComponentId id) const {
    return *control(id).widget;
}

void ScriptControls::setText(ComponentId id, const Bytes& text) {
    setWidgetText(control(id), decodeText(text));
}

Bytes ScriptControls::text(ComponentId id) const {
    return encodeText(widgetText(control(id)));
}

ComponentId ScriptControls::createAction() {
    const ComponentId id = nextId_++;
    actions_.insert(id);
    return id;
}

void ScriptControls::bindAction(ComponentId id, ComponentId action) {
    // Both ids are checked before anything changes, so a throw leaves the old binding in place.
    if (!actions_.contains(action))
        throw PlatformError("No such action");
    Control& bound = control(id);
    bound.action = action;
    // The control takes over the action's state: its empty caption, enabled, visible.
    setWidgetText(bound, QString());
    bound.widget->setEnabled(true);
    bound.widget->setVisible(true);
}

bool ScriptControls::hasAction(ComponentId id) const {
    return control(id).action != kNoComponent;
}

void ScriptControls::setComponentName(ComponentId component, const Bytes& name) {
    const auto found = controls_.find(component);
    if (found == controls_.end() && !actions_.contains(component))
        throw PlatformError("No such component");
    // Read before assign replaces it, for the comparison below. A control created as "A" and
    // renamed "B" shows "B", but one whose text was set to "Next" keeps "Next".
    const Bytes oldName = names_.nameOf(component);
    names_.assign(component, name);
    if (found == controls_.end())
        return;
    Control& renamed = found->second;
    renamed.widget->setObjectName(decodeText(name));
    // A text that still shows the old name follows the new one.
    if (widgetText(renamed) == decodeText(oldName))
        setWidgetText(renamed, decodeText(name));
}

Bytes ScriptControls::componentName(ComponentId component) const {
    return names_.nameOf(component);
}

bool ScriptControls::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress ||
        static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return false;
    for (const auto& [id, candidate] : controls_)
        if (candidate.widget == watched) {
            // The click handler may create or destroy controls, so the loop must end here without
            // touching the map again.
            deliverClick(id);
            break;
        }
    return false; // the edit box still gets its press: the caret moves where the user clicked
}

const ScriptControls::Control& ScriptControls::control(ComponentId id) const {
    const auto found = controls_.find(id);
    // The widgets are children of the window and can be deleted with it; an entry whose widget is
    // gone counts as no control.
    if (found == controls_.end() || !found->second.widget)
        throw PlatformError("No such control");
    return found->second;
}

ScriptControls::Control& ScriptControls::control(ComponentId id) {
    return const_cast<Control&>(std::as_const(*this).control(id));
}

void ScriptControls::setWidgetText(Control& target, const QString& text) {
    // The casts here and in widgetText rely on createControl pairing each kind with its widget
    // class.
    if (target.kind == ControlKind::PushButton)
        static_cast<QPushButton*>(target.widget.data())->setText(text);
    else
        static_cast<QLineEdit*>(target.widget.data())->setText(text);
}

QString ScriptControls::widgetText(const Control& source) const {
    if (source.kind == ControlKind::PushButton)
        return static_cast<const QPushButton*>(source.widget.data())->text();
    return static_cast<const QLineEdit*>(source.widget.data())->text();
}

void ScriptControls::deliverClick(ComponentId id) const {
    // Looked up with find rather than control(), so a missing id is ignored instead of throwing
    // into Qt's event handling. An unbound control's click is dropped too.
    const auto found = controls_.find(id);
    if (found != controls_.end() && found->second.action != kNoComponent)
        onClick_(found->second.action);
}

} // namespace installer
