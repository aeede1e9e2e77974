#include "ui/qt/QtPictures.h"

#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <memory>

namespace karuvo {

namespace {
// The built-in pictures are PNG files under names without a suffix. Read as PNG and nothing else,
// so that Qt does not load every image plugin it has (and their libraries) to guess the format,
// at each start.
std::unique_ptr<QImageReader> builtInReader(const QString& name) {
    auto reader = std::make_unique<QImageReader>(name, "PNG");
    reader->setAutoDetectImageFormat(false);
    return reader;
}

QImage readBuiltIn(const QString& name) {
    return builtInReader(name)->read();
}

QImage sharpBuiltInImage(int resourceId) {
    return readBuiltIn(QStringLiteral(":/karuvo/%1@2x").arg(resourceId));
}
bool isOpaque(const QImage& premultiplied) {
    for (int y = 0; y < premultiplied.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y));
        for (int x = 0; x < premultiplied.width(); ++x) {
            if (qAlpha(line[x]) != 255)
                return false;
        }
    }
    return true;
}

} // namespace

QImage builtInImage(int resourceId) {
    // A number with no picture gives a null image, which the callers treat as missing.
    return readBuiltIn(QStringLiteral(":/karuvo/%1").arg(resourceId));
}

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

// Only the size is read now: the face sheet is not drawn until a card is turned, and decoding it
// would hold up the first paint.
Picture QtPictures::builtInPicture(int resourceId) {
    const QSize size = builtInReader(QStringLiteral(":/karuvo/%1").arg(resourceId))->size();
    if (!size.isValid())
        return {};
    return hold(Size{size.width(), size.height()}, Held{QImage(), resourceId, std::nullopt});
}

Picture QtPictures::loadPictureFile(const std::string& fileName) {
    QImage image(QString::fromStdString(fileName), "BMP");
    if (image.isNull())
        return {};
    const Size size{image.width(), image.height()};
    return hold(size, Held{std::move(image), 0, std::nullopt});
}

Picture QtPictures::hold(Size size, Held held) {
    const Picture picture{++lastId_, size};
    images_.emplace(picture.id, std::move(held));
    return picture;
}

void QtPictures::release(const Picture& picture) {
    images_.erase(picture.id);
    std::erase_if(scaled_, [&](const auto& part) { return std::get<0>(part.first) == picture.id; });
}

QtPictures::PartKey QtPictures::partKey(const Picture& picture, const QRect& source) {
    return {picture.id, source.x(), source.y(), source.width(), source.height()};
}

// The kept part is the only holder of its pixels, so setting its ratio copies nothing.
const QImage* QtPictures::scaledArt(const Picture& picture, const QRect& source, QSize pixels,
                                    qreal ratio) const {
    const PartKey key = partKey(picture, source);
    auto found = scaled_.find(key);
    if (found == scaled_.end() || found->second.size() != pixels) {
        QImage part = scale(picture, source, pixels);
        if (part.isNull())
            return nullptr;
        found = scaled_.insert_or_assign(key, std::move(part)).first;
    }
    if (found->second.devicePixelRatio() != ratio)
        found->second.setDevicePixelRatio(ratio);
    return &found->second;
}

// As a painter draws it scaled: smoothly, and from within `source` alone, so that nothing of the
// neighbouring cells of a sheet shows at the edges.
QImage QtPictures::scale(const Picture& picture, const QRect& source, QSize pixels) const {
    const QImage* sharp = sharpImage(picture);
    const QImage* art = sharp ? sharp : image(picture);
    if (!art || pixels.isEmpty())
        return QImage();
    const int factor = sharp ? 2 : 1;
    const QRectF from(source.x() * factor, source.y() * factor, source.width() * factor,
                      source.height() * factor);
    QImage part(pixels, QImage::Format_ARGB32_Premultiplied);
    part.fill(Qt::transparent);
    QPainter painter(&part);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(pixels)), *art, from);
    painter.end();
    ++scalings_;
    // Opaque art is kept without its alpha channel, so that drawing it is a plain copy of pixels
    // rather than a blend of each one.
    if (isOpaque(part))
        part.reinterpretAsFormat(QImage::Format_RGB32);
    return part;
}

const QImage* QtPictures::image(const Picture& picture) const {
    const auto found = images_.find(picture.id);
    if (found == images_.end())
        return nullptr;
    const Held& held = found->second;
    if (held.image.isNull() && held.builtInId != 0)
        held.image = builtInImage(held.builtInId);
    return held.image.isNull() ? nullptr : &held.image;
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

// From pixmaps, not file names: for a name without a suffix QIcon would read the system's MIME
// database to find the file's type, which costs more than the two small pictures.
QIcon applicationIcon() {
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(readBuiltIn(QStringLiteral(":/karuvo/128-32"))));
    icon.addPixmap(QPixmap::fromImage(readBuiltIn(QStringLiteral(":/karuvo/128-16"))));
    return icon;
}

} // namespace karuvo
