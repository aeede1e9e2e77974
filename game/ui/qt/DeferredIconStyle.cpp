#include "ui/qt/DeferredIconStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <QWidget>
#include <QtGlobal>
#include <functional>

namespace karuvo {

namespace {

// Stands for an icon until it is used, then answers through the real one. A QIcon applies the
// device pixel ratio before it asks its engine, so each question goes on to the real icon at a
// ratio of 1, or for the very size in device pixels the caller has already worked out: asked
// through a QIcon as it is, the ratio would be applied twice.
class DeferredIconEngine : public QIconEngine {
  public:
    using Maker = std::function<QIcon()>;

    explicit DeferredIconEngine(Maker make) : make_(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        real().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return real().pixmap(size, 1.0, mode, state).size();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return real().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        return real().pixmap(size, scale, mode, state); // `size` without the ratio
#else
        // `size` is in device pixels, rounded from the size the caller asked for: dividing gives
        // that size back, which the real icon multiplies again.
        const QSize asked(qRound(size.width() / scale), qRound(size.height() / scale));
        return real().pixmap(asked, scale, mode, state);
#endif
    }
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override {
        real().addPixmap(pixmap, mode, state);
    }
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode,
                 QIcon::State state) override {
        real().addFile(fileName, size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return real().availableSizes(mode, state);
    }
    QString iconName() override {
        return real().name();
    }
    bool isNull() override {
        return real().isNull();
    }
    QString key() const override {
        return QStringLiteral("DeferredIconEngine");
    }
    QIconEngine* clone() const override {
        auto* copy = new DeferredIconEngine(make_);
        copy->made_ = made_;
        copy->real_ = real_; // shared until either is changed, as QIcons are
        return copy;
    }

  private:
    QIcon& real() {
        if (!made_) {
            made_ = true;
            real_ = make_();
        }
        return real_;
    }

    Maker make_;
    bool made_ = false;
    QIcon real_;
};

bool isOverflowButtonIcon(QStyle::StandardPixmap icon) {
    return icon == QStyle::SP_ToolBarHorizontalExtensionButton ||
           icon == QStyle::SP_ToolBarVerticalExtensionButton;
}

} // namespace

DeferredIconStyle::DeferredIconStyle(QStyle* base) : QProxyStyle(base) {}

// Only a call without options is deferred: an option is the caller's, and gone by the time the
// icon is drawn. The bars ask without one.
QIcon DeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                      const QWidget* widget) const {
    if (!isOverflowButtonIcon(icon) || option)
        return QProxyStyle::standardIcon(icon, option, widget);
    QPointer<QStyle> base = baseStyle();
    // Only watched, never changed: QPointer has no form for a const object.
    QPointer<QWidget> asker = const_cast<QWidget*>(widget);
    return QIcon(new DeferredIconEngine([base, asker, icon]() {
        return base ? base->standardIcon(icon, nullptr, asker.data()) : QIcon();
    }));
}

void deferOverflowIcons() {
    QApplication::setStyle(new DeferredIconStyle(QApplication::style()));
}

} // namespace karuvo
