#pragma once
// The end-of-game dialog: "GRATULACE" and who won, or that it was a draw.

#include <QDialog>

class QLabel;

namespace karuvo {

class ResultDialog : public QDialog {
  public:
    ResultDialog(const QString& result, QWidget* parent = nullptr);

    const QLabel& greetingLabel() const { return *greeting_; }
    const QLabel& resultLabel() const { return *result_; }

  private:
    QLabel* greeting_;
    QLabel* result_;
};

} // namespace karuvo
