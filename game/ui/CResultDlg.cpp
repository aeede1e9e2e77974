/*
 * Builds a fixed-size dialog with a red greeting, a blue result line and an OK button. The caller
 * fills m_strResult, calls OnInitDialog to copy it into the label, then runs the dialog; without
 * that call the label keeps its initial text.
 */
#include "ui/CResultDlg.h"

#include "ui/DialogLayout.h"

#include <QLabel>
#include <QPushButton>

namespace karuvo {

namespace {
// The dialog's texts use a font of their own, 16 pixels high, in the plain sans-serif family.
QFont resultFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(16);
    font.setWeight(QFont::Normal);
    return font;
}

QLabel* makeColouredLabel(QDialog& dialog, const QString& text, const QColor& colour) {
    auto* label = new QLabel(text, &dialog);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setFont(resultFont());
    // Plain text shows a result that looks like markup literally.
    label->setTextFormat(Qt::PlainText);
    return label;
}
} // namespace

CResultDlg::CResultDlg(QWidget* parent) : QDialog(parent) {
    // Positions scale with the dialog's own font, while the texts stay at 16 pixels.
    const DialogUnits units(font());
    setUpFixedDialog(*this, QStringLiteral("Výsledek"), QSize(169, 70), units);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    ok->setFont(resultFont());
    placeControl(*ok, units, QRect(112, 49, 50, 14), 1);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* greeting = makeColouredLabel(*this, QStringLiteral("GRATULACE"), QColor(255, 0, 0));
    greeting->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The 73-unit label leaves 48 units on either side of the 169-unit dialog, which centres the
    // greeting.
    placeControl(*greeting, units, QRect(48, 14, 73, 17), kGreetingId);

    m_result = makeColouredLabel(*this, QStringLiteral("Vítězí"), QColor(0, 0, 255));
    m_result->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeControl(*m_result, units, QRect(11, 31, 146, 13), kResultId);
}

void CResultDlg::OnInitDialog() {
    m_result->setText(m_strResult);
}

} // namespace karuvo
