/*
 * While holding, a filter on the application swallows input events and keeps a copy of each with
 * its receiver; replay later posts the copies in order. stopHolding only removes the filter, so
 * held input stays queued until replay is called. Replay belongs after stopHolding, since posted
 * input delivered under the filter would be held again.
 */
#include "ui/qt/InputDeferral.h"

#include <QCoreApplication>

namespace installer {

void InputDeferral::startHolding() {
    if (holding_)
        return;
    holding_ = true;
    QCoreApplication::instance()->installEventFilter(this);
}

void InputDeferral::stopHolding() {
    if (!holding_)
        return;
    holding_ = false;
    QCoreApplication::instance()->removeEventFilter(this);
}

void InputDeferral::replay() {
    std::vector<HeldEvent> pending = std::move(held_);
    held_.clear();
    // postEvent takes ownership, hence the release. A receiver destroyed meanwhile reads as null,
    // and its event is freed with `pending`.
    for (HeldEvent& held : pending)
        if (held.receiver)
            QCoreApplication::postEvent(held.receiver, held.event.release());
}

bool InputDeferral::eventFilter(QObject* receiver, QEvent* event) {
    if (!holding_ || !isUserInput(event->type()))
        return false;
    // Qt may destroy the original once it has been dispatched, so only a clone can be kept.
    held_.push_back({receiver, std::unique_ptr<QEvent>(event->clone())});
    return true;
}

bool InputDeferral::isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

} // namespace installer
