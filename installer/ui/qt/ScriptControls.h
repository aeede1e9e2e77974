#pragma once
// The push buttons and edit boxes a script creates on the window, and the click actions bound to
// them. Every control and action is a component of the window with a name under ComponentNames'
// rule; ids are handed out once and never reused.

#include "ui/ComponentNames.h"
#include "ui/Platform.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <set>

namespace installer {

class ScriptControls : public QObject {
  public:
    // `onClick` receives the action of a bound control the user clicked.
    ScriptControls(QWidget& window, std::function<void(ComponentId)> onClick);

    ComponentId createControl(ControlKind kind, const Bytes& name);
    void destroyControl(ComponentId control);
    // The widget of a live control; PlatformError for an id that names none.
    QWidget& widget(ComponentId control) const;
    void setText(ComponentId control, const Bytes& text);
    Bytes text(ComponentId control) const;

    ComponentId createAction();
    void bindAction(ComponentId control, ComponentId action);
    bool hasAction(ComponentId control) const;
    void setComponentName(ComponentId component, const Bytes& name);
    Bytes componentName(ComponentId component) const;

  protected:
    // A mouse press into a bound edit box is its click.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Control {
        ControlKind kind;
        QPointer<QWidget> widget;
        ComponentId action = kNoComponent;
    };
    const Control& control(ComponentId id) const;
    Control& control(ComponentId id);
    void setWidgetText(Control& control, const QString& text);
    QString widgetText(const Control& control) const;
    void deliverClick(ComponentId control) const;

    QWidget& window_;
    std::function<void(ComponentId)> onClick_;
    ComponentNames names_;
    std::map<ComponentId, Control> controls_;
    std::set<ComponentId> actions_;
    ComponentId nextId_ = 1;
};

} // namespace installer
