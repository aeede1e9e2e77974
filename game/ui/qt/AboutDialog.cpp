/*
 * Builds a small fixed dialog with the icon, three lines of text and an OK button. The texts are
 * made first because the layout units are computed from them, and every control is then placed in
 * those units.
 */
#include "ui/qt/AboutDialog.h"

#include "ui/qt/DialogLayout.h"
#include "ui/qt/QtPictures.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace karuvo {

namespace {
void addText(QDialog& dialog, const DialogUnits& units, const QString& text, const QRect& at) {
    auto* label = new QLabel(text, &dialog);
    // Plain text keeps Qt from reading any markup in the string.
    label->setTextFormat(Qt::PlainText);
    placeControl(*label, units, at);
}
} // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    // The macro must be a string literal, since the compiler joins it to the text before it.
    const QString name = QStringLiteral("Karuvo Version " KARUVO_ABOUT_VERSION);
    const QString line2 = QCoreApplication::translate("AboutDialog", "Hra na paměť pro dva hráče");
    // qVersion() reports the Qt library in use at run time, which can differ from the one built
    // against.
    const QString line3 = QStringLiteral("Qt %1").arg(QString::fromLatin1(qVersion()));
    // Each 119 matches the width of that text's rectangle below, so change them together.
    const DialogUnits units(font(), {{name, 119}, {line2, 119}, {line3, 119}});
    setUpFixedDialog(*this, QCoreApplication::translate("AboutDialog", "About Karuvo"),
                     QSize(235, 55), units);

    auto* icon = new QLabel(this);
    icon->setPixmap(applicationIcon().pixmap(32, 32));
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeControl(*icon, units, QRect(11, 17, 20, 20));

    addText(*this, units, name, QRect(40, 10, 119, 8));
    addText(*this, units, line2, QRect(40, 19, 119, 8));
    addText(*this, units, line3, QRect(40, 34, 119, 8));

    auto* ok = new QPushButton(QCoreApplication::translate("AboutDialog", "OK"), this);
    ok->setDefault(true);
    placeControl(*ok, units, QRect(178, 7, 50, 14));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace karuvo
