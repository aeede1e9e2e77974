#pragma once
// The end-of-game dialog: "GRATULACE" and who won, or that it was a draw.

#include <QDialog>

class QLabel;

namespace karuvo {

class CResultDlg : public QDialog {
  public:
    static constexpr int kResultId = 1001;
    static constexpr int kGreetingId = 1002;

    explicit CResultDlg(QWidget* parent = nullptr);

    // The result line; set it before the dialog is shown.
    QString m_strResult;

    // Puts the result text into its control, as the dialog opens.
    void OnInitDialog();

  private:
    QLabel* m_result;
};

} // namespace karuvo
