#pragma once
// The settings dialog: face-sheet file, both names, the turn delay with its up-down arrows, and
// two pictures that the user clicks: the computer player on or off, and its level.

#include "play/Settings.h"
#include "play/SettingsRules.h"

#include <QDialog>
#include <QImage>
#include <QRect>
#include <array>
#include <optional>

class QAction;
class QLineEdit;
class QPushButton;

namespace karuvo {

class DialogUnits;
class ModalRunner;
class PictureButton;
class SpokenNote;
class UpDownControl;

class SettingsDialog : public QDialog {
  public:
    // Opens with `settings` in its controls and OK focused.
    SettingsDialog(const Settings& settings, ModalRunner& runner, QWidget* parent = nullptr);
    ~SettingsDialog() override;

    // Runs the dialog modally: the settings as the user left them after a valid OK, nothing
    // after Cancel.
    static std::optional<Settings> ask(const Settings& settings, ModalRunner& runner,
                                       QWidget* parent);

    // What the dialog holds: the opening values, the clicked pictures, and after a valid OK the
    // typed texts.
    const Settings& settings() const { return settings_; }

    QLineEdit& fileEdit() const { return *file_; }
    QLineEdit& name1Edit() const { return *name1_; }
    QLineEdit& name2Edit() const { return *name2_; }
    QLineEdit& speedEdit() const { return *speed_; }
    UpDownControl& speedArrows() const { return *spin_; }
    // The two pictures: a check box for the computer player, and the level, which steps 1, 2, 3.
    PictureButton& computerPicture() const { return *computer_; }
    PictureButton& levelPicture() const { return *level_; }
    // Inside the face-sheet field: opens a file dialog (also Ctrl+O while the field has focus).
    QAction& browseAction() const { return *browse_; }
    QPushButton& okButton() const { return *ok_; }
    QPushButton& cancelButton() const { return *cancel_; }
    // Where the two pictures are drawn and clicked, in client pixels.
    QRect computerRect() const { return computerRect_; }
    QRect levelRect() const { return levelRect_; }
    // What a screen reader is told when the delay or the level changes.
    SpokenNote& changeNote() const { return *note_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    // OK: takes the controls into the settings, checks them, and closes only if all are good.
    void accept() override;

  private:
    void createControls(const DialogUnits& units);
    void putSettingsIntoControls();
    bool takeControlsIntoSettings();
    void refuse(QLineEdit& edit, const QString& message);
    void OnLButtonDown(QPoint point);
    void createPictures();
    void addBrowseButton();
    void browseForFaceSheet();
    void setComputer(bool plays);
    void stepLevel();
    void showLevel();

    Settings settings_;
    ModalRunner& runner_;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QLineEdit* file_ = nullptr;
    QLineEdit* name1_ = nullptr;
    QLineEdit* name2_ = nullptr;
    QLineEdit* speed_ = nullptr;
    UpDownControl* spin_ = nullptr;
    PictureButton* computer_ = nullptr;
    PictureButton* level_ = nullptr;
    SpokenNote* note_ = nullptr;
    QAction* browse_ = nullptr;
    QRect computerRect_;
    QRect levelRect_;
    QImage computerImage_;
    QImage noComputerImage_;
    std::array<QImage, 3> starImages_;
};

} // namespace karuvo
