#pragma once
// The settings dialog: face-sheet file, both names, the turn delay with its up-down arrows, and
// two pictures that the user clicks: the computer opponent on or off, and its level.

#include "play/ViewPlatform.h"

#include <QDialog>
#include <QImage>
#include <QRect>
#include <array>
#include <cstdint>

class QLineEdit;
class QPushButton;

namespace karuvo {

class DialogUnits;
class ModalRunner;
class UpDownControl;

class CSettingsDlg : public QDialog {
  public:
    static constexpr int kFileId = 1003;
    static constexpr int kName1Id = 1004;
    static constexpr int kName2Id = 1005;
    static constexpr int kSpeedId = 1009;
    static constexpr int kSpinId = 1010;
    static constexpr int kMaxNameLength = 15;
    static constexpr int kMinSpeed = 500;
    static constexpr int kMaxSpeed = 9999;
    static constexpr int kSpinLower = 500;
    static constexpr int kSpinUpper = 9900;
    static constexpr int kSpinStep = 100;

    CSettingsDlg(const PictureSource& pictures, ModalRunner& runner, QWidget* parent = nullptr);
    ~CSettingsDlg() override;

    QString m_strFile;
    QString m_strName1;
    QString m_strName2;
    bool m_bComputer = false;
    int m_nSpeed = 0;
    // Set by the caller before the dialog runs: 1, 2 or 3.
    std::uint8_t m_nLevel = 1;
    // Where the two pictures are drawn and clicked, in client pixels.
    QRect m_rcLevel;
    std::array<QImage, 3> m_bmpStars;
    QRect m_rcComputer;
    QImage m_bmpComputer;
    QImage m_bmpNoComputer;

    // Fills the controls from the fields and runs the dialog; QDialog::Accepted after a valid OK.
    int DoModal();
    // Puts the fields into the controls and loads the pictures; DoModal does it first.
    void OnInitDialog();
    QWidget* GetDlgItem(int id) const;
    UpDownControl& spin() const { return *m_spin; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // OK: takes the controls into the fields, checks them, and closes only if all are good.
    void accept() override;

  private:
    void createControls(const DialogUnits& units);
    void putFieldsIntoControls();
    bool takeControlsIntoFields();
    bool takeName(QLineEdit& edit, QString& field);
    bool takeSpeed();
    void refuse(QLineEdit& edit, const QString& message);
    void OnLButtonDown(QPoint point);

    const PictureSource& m_pictures;
    ModalRunner& m_runner;
    QPushButton* m_ok = nullptr;
    QLineEdit* m_file = nullptr;
    QLineEdit* m_name1 = nullptr;
    QLineEdit* m_name2 = nullptr;
    QLineEdit* m_speed = nullptr;
    UpDownControl* m_spin = nullptr;
};

} // namespace karuvo
