/*
 * Loads pictures into one map and hands out small Picture values, an id with a size, in place of
 * the pixels. Drawing code looks the image up again by that id, and gets null once the picture is
 * released.
 */
#include "ui/QtPictures.h"

#include <QString>

namespace karuvo {

QImage builtInImage(int resourceId) {
    // A number with no picture gives a null image, which the callers treat as missing.
    return QImage(QStringLiteral(":/karuvo/%1").arg(resourceId));
}

Picture QtPictures::builtInPicture(int resourceId) {
    return hold(builtInImage(resourceId));
}

Picture QtPictures::loadPictureFile(const std::string& fileName) {
    return hold(QImage(QString::fromStdString(fileName), "BMP"));
}

Picture QtPictures::hold(QImage image) {
    if (image.isNull())
        return {};
    // The size is read before the next line moves the image away.
    const Picture picture{++lastId_, Size{image.width(), image.height()}};
    images_.emplace(picture.id, std::move(image));
    return picture;
}

void QtPictures::release(const Picture& picture) {
    images_.erase(picture.id);
}

// The pointer leads into the map's own entry, so don't keep it past release.
const QImage* QtPictures::image(const Picture& picture) const {
    const auto found = images_.find(picture.id);
    return found == images_.end() ? nullptr : &found->second;
}

QIcon applicationIcon() {
    QIcon icon;
    icon.addFile(QStringLiteral(":/karuvo/128-32"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/karuvo/128-16"), QSize(16, 16));
    return icon;
}

} // namespace karuvo
