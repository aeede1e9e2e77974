#include "ui/ResourcePictures.h"

#include <QString>

namespace karuvo {

QImage ResourcePictures::builtInPicture(int resourceId) const {
    // A number with no picture gives a null image, which the callers treat as missing.
    return QImage(QStringLiteral(":/karuvo/%1").arg(resourceId));
}

QIcon applicationIcon() {
    QIcon icon;
    icon.addFile(QStringLiteral(":/karuvo/128-32"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/karuvo/128-16"), QSize(16, 16));
    return icon;
}

} // namespace karuvo
