#pragma once
// The pixels behind the game's picture handles: built-in pictures embedded with Qt's resource
// system under their resource numbers, and bitmap files the user names.

#include "board/Picture.h"

#include <QIcon>
#include <QImage>
#include <map>
#include <optional>
#include <tuple>

namespace karuvo {

class QtPictures : public PictureSource {
  public:
    Picture builtInPicture(int resourceId) override;
    // Reads only Windows bitmaps, whatever the file's name says.
    Picture loadPictureFile(const std::string& fileName) override;
    void release(const Picture& picture) override;

    // The image behind a handle; null for no picture or one already released.
    const QImage* image(const Picture& picture) const;
    // The same picture drawn at twice the size, for a device pixel ratio of 2; null when there is
    // none (a face sheet from a file is scaled up from its own pixels).
    const QImage* sharpImage(const Picture& picture) const;
    // `source` of the picture (in the pixels of its own size) drawn smoothly at `pixels`, from its
    // art for twice the size where there is some, for a surface of `ratio` device pixels per
    // logical one. Kept until it is asked for at another size, so that a zoomed board scales its
    // art once, not on every paint. Null for no picture.
    const QImage* scaledArt(const Picture& picture, const QRect& source, QSize pixels,
                            qreal ratio) const;
    // How many times art has been scaled so far.
    int scalings() const { return scalings_; }
    // How many pictures are held now.
    std::size_t count() const { return images_.size(); }

  private:
    // The pixels of a built-in picture, and its double-size art, are read the first time they are
    // drawn: a screen of ratio 1 never needs the art, and decoding either would slow every start.
    struct Held {
        mutable QImage image;
        int builtInId = 0; // 0 for a picture from a file
        mutable std::optional<QImage> sharp;
    };
    Picture hold(Size size, Held held);

    // A part of a picture as it was last drawn scaled, by picture and source rectangle.
    using PartKey = std::tuple<int, int, int, int, int>;
    static PartKey partKey(const Picture& picture, const QRect& source);
    QImage scale(const Picture& picture, const QRect& source, QSize pixels) const;

    std::map<int, Held> images_;
    mutable std::map<PartKey, QImage> scaled_;
    mutable int scalings_ = 0;
    int lastId_ = 0;
};

// A built-in picture by its resource number, straight from the resources; null if there is none.
QImage builtInImage(int resourceId);
// The built-in picture for a screen of `devicePixelRatio`: above 1 its art drawn at twice the size
// (with that ratio set, so it paints at the same logical size), where there is such art.
QImage builtInImage(int resourceId, qreal devicePixelRatio);

// The application icon (resource 128) in its two sizes, 32 and 16 pixels.
QIcon applicationIcon();

} // namespace karuvo
