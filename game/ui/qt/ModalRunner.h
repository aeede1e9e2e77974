#pragma once
// Everything that waits for the user goes through here: message boxes, modal dialogs and the
// file-open dialog. The program uses the Qt version; tests answer them without blocking.

#include <QString>

class QDialog;
class QWidget;

namespace karuvo {

class ModalRunner {
  public:
    virtual ~ModalRunner() = default;
    // A message box with an OK button, titled with the application's title.
    virtual void message(QWidget* parent, const QString& text) = 0;
    // Runs a dialog modally and returns its result (QDialog::Accepted or Rejected).
    virtual int run(QDialog& dialog) = 0;
    // Asks for an existing file to open; an empty text means the user cancelled.
    virtual QString chooseFileToOpen(QWidget* parent) = 0;
    // Asks for a picture file to cut the card faces from, starting where `current` lies; an
    // empty text means the user cancelled.
    virtual QString chooseFaceSheet(QWidget* parent, const QString& current) = 0;
};

class QtModalRunner : public ModalRunner {
  public:
    void message(QWidget* parent, const QString& text) override;
    int run(QDialog& dialog) override;
    QString chooseFileToOpen(QWidget* parent) override;
    QString chooseFaceSheet(QWidget* parent, const QString& current) override;
};

// The title of the game's message boxes and of its main window.
QString applicationTitle();

} // namespace karuvo
