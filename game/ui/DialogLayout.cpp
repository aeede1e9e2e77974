/*
 * Gives dialogs a fixed size and places their controls from dialog units, storing a control's
 * number as its object name so that dialogItem can find it again.
 */
#include "ui/DialogLayout.h"

namespace karuvo {

void setUpFixedDialog(QDialog& dialog, const QString& caption, QSize clientUnits,
                      const DialogUnits& units) {
    dialog.setWindowTitle(caption);
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog.setFixedSize(units.toPixels(clientUnits));
}

void placeControl(QWidget& control, const DialogUnits& units, const QRect& rectUnits, int id) {
    control.setGeometry(units.toPixels(rectUnits));
    // A control given 0 stays unnamed, so dialogItem cannot find it.
    if (id > 0)
        control.setObjectName(QString::number(id));
}

QWidget* dialogItem(const QWidget& dialog, int id) {
    return dialog.findChild<QWidget*>(QString::number(id));
}

} // namespace karuvo
