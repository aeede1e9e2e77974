/*
 * Applies sizes and rectangles through a caller's DialogUnits, so a dialog and its controls must
 * be given the same one to line up.
 */
#include "ui/qt/DialogLayout.h"

namespace karuvo {

void setUpFixedDialog(QDialog& dialog, const QString& caption, QSize clientUnits,
                      const DialogUnits& units) {
    dialog.setWindowTitle(caption);
    // CustomizeWindowHint drops the default title-bar hints, so each one wanted is listed.
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog.setFixedSize(units.toPixels(clientUnits));
}

void placeControl(QWidget& control, const DialogUnits& units, const QRect& rectUnits) {
    control.setGeometry(units.toPixels(rectUnits));
}

} // namespace karuvo
