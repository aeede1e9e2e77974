// The game on a dark palette: a panel that stays readable and pictures without a white box; on
// the light palette every colour as it was.
#include "TestSupport.h"
#include "ui/qt/Contrast.h"
#include "ui/qt/PictureButton.h"
#include "ui/qt/SettingsDialog.h"

#include <gtest/gtest.h>

namespace karuvo::testing {
namespace {

const QColor kPanelColours[] = {QColor(255, 0, 0), QColor(0, 0, 255), QColor(0, 215, 0)};
const QColor kDarkGrey(53, 53, 53);

QPalette darkPalette() {
    QPalette dark;
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        dark.setColor(role, kDarkGrey);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, Qt::white);
    return dark;
}

bool imageHolds(const QImage& image, const QColor& colour) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (QColor(image.pixel(x, y)) == colour)
                return true;
        }
    }
    return false;
}

// The panel's colours stay on white, and are lightened to a readable contrast on dark greys.
TEST(Theme, PanelColoursReadableOnDarkKeptOnLight) {
    for (const QColor& colour : kPanelColours) {
        SCOPED_TRACE(colour.name().toStdString());
        EXPECT_EQ(readableOn(colour, Qt::white), colour);
        for (const QColor& dark : {kDarkGrey, QColor(30, 30, 30), QColor(0, 0, 0)})
            EXPECT_GE(contrastRatio(readableOn(colour, dark), dark), 4.5)
                << dark.name().toStdString();
    }
}

// On the dark palette the painted panel shows player 2's line in its readable blue.
TEST(Theme, DarkWindowPaintsReadablePanel) {
    ViewFixture f;
    f.view->setPalette(darkPalette());
    const QImage shown = f.grab();
    EXPECT_EQ(QColor(shown.pixel(5, 5)), kDarkGrey);
    const QImage line2 = shown.copy(568, 60, 150, 18);
    EXPECT_TRUE(imageHolds(line2, readableOn(QColor(0, 0, 255), kDarkGrey)));
    EXPECT_FALSE(imageHolds(line2, QColor(0, 0, 255)));
}

// The settings pictures take the dialog's dark ground instead of a white box.
TEST(Theme, DarkDialogPicturesHaveNoWhiteBox) {
    RecordingRunner runner;
    SettingsDialog dialog(Settings{"cisla.bmp", "A", "B", false, 2000, 2}, runner);
    dialog.setPalette(darkPalette());
    for (PictureButton* picture : {&dialog.computerPicture(), &dialog.levelPicture()}) {
        const QImage shown = asRgb(picture->grab().toImage());
        EXPECT_FALSE(imageHolds(shown, Qt::white)) << picture->objectName().toStdString();
        EXPECT_TRUE(imageHolds(shown, kDarkGrey));
    }
}

} // namespace
} // namespace karuvo::testing
