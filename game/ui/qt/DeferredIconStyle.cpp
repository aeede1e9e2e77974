#include "ui/qt/DeferredIconStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
// The engine behind an icon, so that the deferred icon answers exactly as the style's own would
// (a QIcon would apply the device pixel ratio a second time).
#include <QtGui/private/qicon_p.h>

namespace karuvo {

namespace {

// Stands for an icon until it is used, then passes every question on to the real one's engine.
class DeferredIconEngine : public QIconEngine {
  public:
    using Maker = std::function<QIcon()>;

    explicit DeferredIconEngine(Maker make) : make_(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        if (QIconEngine* engine = real())
            engine->paint(painter, rect, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QIconEngine* engine = real();
        return engine ? engine->actualSize(size, mode, state) : QSize();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QIconEngine* engine = real();
        return engine ? engine->pixmap(size, mode, state) : QPixmap();
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        QIconEngine* engine = real();
        return engine ? engine->scaledPixmap(size, mode, state, scale) : QPixmap();
    }
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override {
        if (QIconEngine* engine = real())
            engine->addPixmap(pixmap, mode, state);
    }
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode,
                 QIcon::State state) override {
        if (QIconEngine* engine = real())
            engine->addFile(fileName, size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        QIconEngine* engine = real();
        return engine ? engine->availableSizes(mode, state) : QList<QSize>();
    }
    QString iconName() override {
        QIconEngine* engine = real();
        return engine ? engine->iconName() : QString();
    }
    bool isNull() override {
        QIconEngine* engine = real();
        return !engine || engine->isNull();
    }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    QIconEngine* clone() const override {
        auto* copy = new DeferredIconEngine(make_);
        if (made_) {
            copy->made_ = true;
            copy->real_.reset(real_ ? real_->clone() : nullptr);
        }
        return copy;
    }

  private:
    QIconEngine* real() {
        if (!made_) {
            made_ = true;
            QIcon icon = make_();
            if (!icon.isNull())
                real_.reset(icon.data_ptr()->engine->clone());
        }
        return real_.get();
    }

    Maker make_;
    bool made_ = false;
    std::unique_ptr<QIconEngine> real_;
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
