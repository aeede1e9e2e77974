/*
 * Puts up the program's modal windows; each call blocks until the user closes the window.
 */
#include "ui/ModalRunner.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace karuvo {

QString applicationTitle() {
    return QStringLiteral("Karuvo");
}

void QtModalRunner::message(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, applicationTitle(), text, QMessageBox::Ok, parent);
    box.exec();
}

int QtModalRunner::run(QDialog& dialog) {
    return dialog.exec();
}

// Cancelling gives an empty string, so callers must test for that before they use the name.
QString QtModalRunner::chooseFileToOpen(QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, QString(), QString(),
                                        QFileDialog::tr("All Files (*)"));
}

} // namespace karuvo
