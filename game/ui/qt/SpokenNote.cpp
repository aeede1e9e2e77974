#include "ui/qt/SpokenNote.h"

#include <QAccessibleWidget>

namespace karuvo {

namespace {

QAccessibleInterface* accessibleNotification(const QString& className, QObject* object) {
    if (className != QLatin1String(SpokenNote::staticMetaObject.className()) ||
        !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
}

} // namespace

// Of no size, so nothing shows on the screen, and hidden until it first says something: shown
// with its dialog, it would be told to a reader as an empty line.
SpokenNote::SpokenNote(QWidget* parent) : QWidget(parent) {
    QAccessible::installFactory(accessibleNotification);
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

// Showing tells the reader by itself; once shown, the note is told to show again.
void SpokenNote::say(const QString& line) {
    setAccessibleName(line);
    if (!isVisible()) {
        show();
        return;
    }
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace karuvo
