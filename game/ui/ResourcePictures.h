#pragma once
// The built-in pictures, embedded with Qt's resource system under their resource numbers.

#include "play/ViewPlatform.h"

#include <QIcon>

namespace karuvo {

class ResourcePictures : public PictureSource {
  public:
    QImage builtInPicture(int resourceId) const override;
};

// The application icon (resource 128) in its two sizes, 32 and 16 pixels.
QIcon applicationIcon();

} // namespace karuvo
