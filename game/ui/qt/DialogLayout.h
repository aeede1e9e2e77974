#pragma once
// Shared bits of the game's fixed-layout dialogs: a dialog with a caption, a close box and no
// resizing, and controls placed by their dialog-unit rectangles.

#include "ui/qt/DialogUnits.h"

#include <QDialog>
#include <QString>

namespace karuvo {

// Sets the caption and the fixed client size, given in dialog units.
void setUpFixedDialog(QDialog& dialog, const QString& caption, QSize clientUnits,
                      const DialogUnits& units);

// Places a control at its rectangle in dialog units.
void placeControl(QWidget& control, const DialogUnits& units, const QRect& rectUnits);

} // namespace karuvo
