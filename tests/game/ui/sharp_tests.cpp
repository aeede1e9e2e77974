// At a device pixel ratio of 2 the built-in pictures are drawn from art made for that ratio;
// at 1 everything is as before.
#include "TestSupport.h"
#include "ui/qt/PictureButton.h"
#include "ui/qt/SettingsDialog.h"

#include <gtest/gtest.h>

namespace karuvo::testing {
namespace {

QImage sharpArt(int resourceId) {
    return asRgb(QImage(QStringLiteral(":/karuvo/%1@2x").arg(resourceId)));
}

// A widget as a screen of ratio 2 shows it: twice the pixels in each direction.
QImage renderAtRatio2(QWidget& widget) {
    QImage canvas(widget.size() * 2, QImage::Format_RGB32);
    canvas.setDevicePixelRatio(2);
    widget.render(&canvas);
    canvas.setDevicePixelRatio(1);
    return canvas;
}

// Every built-in picture has art at twice its size.
TEST(SharpPictures, EveryBuiltInPictureHasDoubleSizeArt) {
    for (int id : {131, 133, 138, 139, 143, 144, 145}) {
        const QImage art = sharpArt(id);
        ASSERT_FALSE(art.isNull()) << id;
        EXPECT_EQ(art.size(), builtInImage(id).size() * 2) << id;
        EXPECT_EQ(builtInImage(id, 2).deviceIndependentSize(), QSizeF(builtInImage(id).size()));
    }
}

// The settings pictures likewise, at the same place and logical size.
TEST(SharpPictures, SettingsPicturesAtRatioTwoDrawDoubleSizeArt) {
    RecordingRunner runner;
    SettingsDialog dialog(Settings{"cisla.bmp", "A", "B", true, 2000, 3}, runner);
    PictureButton& level = dialog.levelPicture();
    level.setPicture(builtInImage(145, 2));
    EXPECT_EQ(level.sizeHint(), QSize(36, 36));
    EXPECT_EQ(renderAtRatio2(level), sharpArt(145));
}

} // namespace
} // namespace karuvo::testing
