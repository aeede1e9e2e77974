#pragma once
// The widgets of the script's push buttons and edit boxes. Ids are handed out once and never
// reused; a click (a button pressed by mouse or keyboard, a mouse press into an edit box) is
// reported with the control's id.

#include "window/Platform.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>

namespace installer {

class ControlWidgets : public QObject {
  public:
    ControlWidgets(QWidget& window, std::function<void(ControlId)> onClick);

    ControlId create(ControlKind kind, const Bytes& name);
    void destroy(ControlId control);
    // The widget of a live control; PlatformError for an id that names none.
    QWidget& widget(ControlId control) const;
    void setText(ControlId control, const Bytes& text);
    Bytes text(ControlId control) const;

  protected:
    // A mouse press into an edit box is its click.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Control {
        ControlKind kind;
        QPointer<QWidget> widget;
    };
    const Control& control(ControlId id) const;

    QWidget& window_;
    std::function<void(ControlId)> onClick_;
    std::map<ControlId, Control> controls_;
    ControlId nextId_ = 1;
};

} // namespace installer
