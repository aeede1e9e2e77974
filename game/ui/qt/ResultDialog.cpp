/*
 * Builds a small fixed dialog with an OK button and two coloured labels, a constant greeting and
 * the caller's result text. Positions are given in dialog units and turned into pixels by the
 * shared layout helpers.
 */
#include "ui/qt/ResultDialog.h"

#include "ui/qt/Contrast.h"
#include "ui/qt/DialogLayout.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace karuvo {

namespace {
// The dialog's texts use a font of their own, 16 pixels high, in the plain sans-serif family.
QFont resultFont() {
    // Where this family is not installed, the style hint steers Qt to a sans-serif substitute.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(16);
    font.setWeight(QFont::Normal);
    return font;
}

QLabel* makeColouredLabel(QDialog& dialog, const QString& text, const QColor& colour) {
    auto* label = new QLabel(text, &dialog);
    QPalette palette = label->palette();
    // The wanted colour is weighed against the palette's own window colour, so a dark theme is
    // taken into account.
    palette.setColor(QPalette::WindowText, readableOn(colour, palette.color(QPalette::Window)));
    label->setPalette(palette);
    label->setFont(resultFont());
    // Keeps QLabel from guessing at rich text: a result containing "<b>" shows those characters.
    label->setTextFormat(Qt::PlainText);
    return label;
}
} // namespace

ResultDialog::ResultDialog(const QString& result, QWidget* parent) : QDialog(parent) {
    // Measured from the dialog's own font, not the 16-pixel one its controls are given.
    const DialogUnits units(font());
    setUpFixedDialog(*this, QCoreApplication::translate("ResultDialog", "Výsledek"), QSize(169, 70),
                     units);

    auto* ok = new QPushButton(QCoreApplication::translate("ResultDialog", "OK"), this);
    ok->setDefault(true);
    ok->setFont(resultFont());
    placeControl(*ok, units, QRect(112, 49, 50, 14));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    greeting_ = makeColouredLabel(*this, QCoreApplication::translate("ResultDialog", "GRATULACE"),
                                  QColor(255, 0, 0));
    greeting_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    placeControl(*greeting_, units, QRect(48, 14, 73, 17));

    result_ = makeColouredLabel(*this, result, QColor(0, 0, 255));
    result_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeControl(*result_, units, QRect(11, 31, 146, 13));
}

} // namespace karuvo
