#pragma once
// A screen reader inside the test's process, through Qt's own update handler.

#include <QAccessible>
#include <QStringList>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <gtest/gtest.h>

namespace karuvo::testing {

// What a screen reader hears: the name of each notification item that the event `heardOn`
// names (its name changed, or it showed), read as the event comes (as a reader does), in
// order. While it listens the platform's accessibility is on, as a running screen reader turns it
// on; Qt sends no events otherwise.
class ScreenReader {
  public:
    explicit ScreenReader(QAccessible::Event heardOn = QAccessible::NameChanged)
        : platform_(QGuiApplicationPrivate::platformIntegration()->accessibility()),
          heardOn_(heardOn) {
        current_ = this;
        EXPECT_NE(platform_, nullptr) << "this platform has no accessibility";
        if (platform_) {
            wasActive_ = platform_->isActive();
            platform_->setActive(true);
        }
        previous_ = QAccessible::installUpdateHandler(&ScreenReader::hear);
    }
    ~ScreenReader() {
        QAccessible::installUpdateHandler(previous_);
        if (platform_)
            platform_->setActive(wasActive_);
        current_ = nullptr;
    }
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    QStringList heard;

  private:
    static void hear(QAccessibleEvent* event) {
        if (!current_ || event->type() != current_->heardOn_)
            return;
        QAccessibleInterface* item = event->accessibleInterface();
        if (item && item->role() == QAccessible::Notification)
            current_->heard << item->text(QAccessible::Name);
    }

    static inline ScreenReader* current_ = nullptr;
    QPlatformAccessibility* platform_;
    QAccessible::Event heardOn_;
    bool wasActive_ = false;
    QAccessible::UpdateHandler previous_ = nullptr;
};

} // namespace karuvo::testing
