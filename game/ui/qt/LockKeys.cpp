/*
 * Reads the lock lights over a private X connection, opened in the constructor and held for the
 * object's life. connection_ is set only once the display has opened, so available() and state()
 * need just test it for null. Built without KARUVO_HAVE_XKB, it stays null and the keys read as
 * off.
 */
#include "ui/qt/LockKeys.h"

#include <QGuiApplication>

#ifdef KARUVO_HAVE_XKB
#include <X11/XKBlib.h>
#endif

namespace karuvo {

#ifdef KARUVO_HAVE_XKB
// A connection of our own to the X server, only to ask for the keyboard's indicator lights.
struct LockKeys::Connection {
    Display* display = nullptr;
    Atom caps = None;
    Atom num = None;
    Atom scroll = None;

    ~Connection() {
        if (display)
            XCloseDisplay(display);
    }

    bool isOn(Atom indicator) const {
        Bool on = False;
        if (indicator == None ||
            !XkbGetNamedIndicator(display, indicator, nullptr, &on, nullptr, nullptr))
            return false;
        return on;
    }
};

LockKeys::LockKeys() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto connection = std::make_unique<Connection>();
    connection->display = XOpenDisplay(nullptr);
    if (!connection->display)
        return;
    // True asks only for atoms that exist already: a name the server lacks gives None, which isOn
    // reads as off.
    connection->caps = XInternAtom(connection->display, "Caps Lock", True);
    connection->num = XInternAtom(connection->display, "Num Lock", True);
    connection->scroll = XInternAtom(connection->display, "Scroll Lock", True);
    connection_ = std::move(connection);
}

LockKeyState LockKeys::state() const {
    if (!connection_)
        return {};
    return {connection_->isOn(connection_->caps), connection_->isOn(connection_->num),
            connection_->isOn(connection_->scroll)};
}
#else
struct LockKeys::Connection {};
LockKeys::LockKeys() = default;
LockKeyState LockKeys::state() const {
    return {};
}
#endif

// Defined here, where Connection is complete, as unique_ptr needs to delete it.
LockKeys::~LockKeys() = default;

bool LockKeys::available() const {
    return connection_ != nullptr;
}

} // namespace karuvo
