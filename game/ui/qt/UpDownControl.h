#pragma once
// A pair of arrow buttons that steps the whole number in a buddy edit field within a range. Each
// press proposes a change of one unit; `setStep` says how many of the field's units that is.

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace karuvo {

class UpDownControl : public QWidget {
  public:
    UpDownControl(QLineEdit& buddy, QWidget* parent);

    void setRange(int lower, int upper);
    void setStep(int step) { step_ = step; }
    // Moves the buddy's number by `units` steps (negative: down), starting from the number now in
    // the field and staying within the range.
    void stepBy(int units);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit& buddy_;
    QToolButton* up_;
    QToolButton* down_;
    int lower_ = 0;
    int upper_ = 100;
    int step_ = 1;
};

} // namespace karuvo
