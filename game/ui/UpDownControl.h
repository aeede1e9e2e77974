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
    void setStep(int step) { m_step = step; }
    // Moves the buddy's number by `units` steps (negative: down), starting from the number now in
    // the field and staying within the range.
    void stepBy(int units);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit& m_buddy;
    QToolButton* m_up;
    QToolButton* m_down;
    int m_lower = 0;
    int m_upper = 100;
    int m_step = 1;
};

} // namespace karuvo
