/*
 * Makes Qt widgets as children of one window and keeps them in a map by id, through which later
 * calls find their widget. Both kinds report to one callback: a button through its clicked signal,
 * an edit box through the event filter, as QLineEdit has no such signal.
 */
#include "ui/qt/ControlWidgets.h"

#include "ui/qt/Windows1250.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <limits>

namespace installer {

ControlWidgets::ControlWidgets(QWidget& window, std::function<void(ControlId)> onClick)
    : window_(window), onClick_(std::move(onClick)) {}

ControlId ControlWidgets::create(ControlKind kind, const Bytes& name) {
    const ControlId id = nextId_++;
    QWidget* widget = nullptr;
    if (kind == ControlKind::PushButton) {
        auto* button = new QPushButton(&window_);
        // Return presses the focused button as well as Space does.
        button->setAutoDefault(true);
        connect(button, &QPushButton::clicked, this, [this, id] { onClick_(id); });
        widget = button;
    } else {
        auto* edit = new QLineEdit(&window_);
        // QLineEdit would otherwise cut text at its default of 32767 characters.
        edit->setMaxLength(std::numeric_limits<int>::max());
        edit->installEventFilter(this);
        widget = edit;
    }
    widget->setObjectName(decodeText(name));
    controls_[id] = Control{kind, widget};
    // A child added to a window already on the screen stays hidden until it is shown itself.
    widget->show();
    return id;
}

void ControlWidgets::destroy(ControlId id) {
    delete control(id).widget.data();
    controls_.erase(id);
}

QWidget& ControlWidgets::widget(ControlId id) const {
    return *control(id).widget;
}

void ControlWidgets::setText(ControlId id, const Bytes& text) {
    const Control& target = control(id);
    // The kind stored by create tells which static_cast fits the widget.
    if (target.kind == ControlKind::PushButton)
        static_cast<QPushButton*>(target.widget.data())->setText(decodeText(text));
    else
        static_cast<QLineEdit*>(target.widget.data())->setText(decodeText(text));
}

Bytes ControlWidgets::text(ControlId id) const {
    const Control& source = control(id);
    if (source.kind == ControlKind::PushButton)
        return encodeText(static_cast<const QPushButton*>(source.widget.data())->text());
    return encodeText(static_cast<const QLineEdit*>(source.widget.data())->text());
}

bool ControlWidgets::eventFilter(QObject* watched, QEvent* event) {
    // The type is tested first, so the cast only meets mouse events.
    if (event->type() != QEvent::MouseButtonPress ||
        static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return false;
    for (const auto& [id, candidate] : controls_)
        if (candidate.widget == watched) {
            // Should the callback destroy this control, its map entry is gone, so the loop must
            // not step on from it.
            onClick_(id);
            break;
        }
    return false; // the edit box still gets its press: the caret moves where the user clicked
}

const ControlWidgets::Control& ControlWidgets::control(ControlId id) const {
    const auto found = controls_.find(id);
    // The QPointer turns null when Qt deletes the widget, as with its parent window; such an entry
    // then fails like an unknown id.
    if (found == controls_.end() || !found->second.widget)
        throw PlatformError("No such control");
    return found->second;
}

} // namespace installer
