/*
 * Answers the ModalRunner requests with standard Qt modal dialogs, so a call returns only once the
 * user has closed the dialog.
 */
#include "ui/qt/ModalRunner.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QImageReader>
#include <QMessageBox>
#include <QStringList>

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

QString QtModalRunner::chooseFileToOpen(QWidget* parent) {
    // The filter's text is looked up in QFileDialog's context, so a translation of Qt's own texts
    // can supply it.
    return QFileDialog::getOpenFileName(parent, QString(), QString(),
                                        QFileDialog::tr("All Files (*)"));
}

// The board reads face sheets as Windows bitmaps, so those are what the dialog offers first.
QString QtModalRunner::chooseFaceSheet(QWidget* parent, const QString& current) {
    // Qt splits the filters at ";;" and starts with the first.
    const QString filter = QCoreApplication::translate("SettingsDialog", "Bitmapy (*.bmp)") +
                           QStringLiteral(";;") +
                           QCoreApplication::translate("SettingsDialog", "Všechny soubory (*)");
    // When `current` names a file, the dialog opens in its folder with that file selected.
    return QFileDialog::getOpenFileName(
        parent, QCoreApplication::translate("SettingsDialog", "Obrázek s lícy karet"), current,
        filter);
}

} // namespace karuvo
