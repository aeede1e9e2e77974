#include "ui/qt/QtPictures.h"

#include <QString>

namespace karuvo {

QImage builtInImage(int resourceId) {
    // A number with no picture gives a null image, which the callers treat as missing.
    return QImage(QStringLiteral(":/karuvo/%1").arg(resourceId));
}

namespace {
QImage sharpBuiltInImage(int resourceId) {
    return QImage(QStringLiteral(":/karuvo/%1@2x").arg(resourceId));
}
} // namespace

QImage builtInImage(int resourceId, qreal devicePixelRatio) {
    if (devicePixelRatio > 1) {
        QImage sharp = sharpBuiltInImage(resourceId);
        if (!sharp.isNull()) {
            sharp.setDevicePixelRatio(2);
            return sharp;
        }
    }
    return builtInImage(resourceId);
}

Picture QtPictures::builtInPicture(int resourceId) {
    return hold(builtInImage(resourceId), resourceId);
}

Picture QtPictures::loadPictureFile(const std::string& fileName) {
    return hold(QImage(QString::fromStdString(fileName), "BMP"));
}

Picture QtPictures::hold(QImage image, int builtInId) {
    if (image.isNull())
        return {};
    const Picture picture{++lastId_, Size{image.width(), image.height()}};
    images_.emplace(picture.id, Held{std::move(image), builtInId, std::nullopt});
    return picture;
}

void QtPictures::release(const Picture& picture) {
    images_.erase(picture.id);
}

const QImage* QtPictures::image(const Picture& picture) const {
    const auto found = images_.find(picture.id);
    return found == images_.end() ? nullptr : &found->second.image;
}

const QImage* QtPictures::sharpImage(const Picture& picture) const {
    const auto found = images_.find(picture.id);
    if (found == images_.end() || found->second.builtInId == 0)
        return nullptr;
    const Held& held = found->second;
    if (!held.sharp)
        held.sharp = sharpBuiltInImage(held.builtInId);
    return held.sharp->isNull() ? nullptr : &*held.sharp;
}

QIcon applicationIcon() {
    QIcon icon;
    icon.addFile(QStringLiteral(":/karuvo/128-32"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/karuvo/128-16"), QSize(16, 16));
    return icon;
}

} // namespace karuvo
