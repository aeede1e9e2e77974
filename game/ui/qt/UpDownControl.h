#pragma once
// A pair of arrow buttons that steps the whole number in a buddy edit field within a range. Each
// press proposes a change of one unit; `setStep` says how many of the field's units that is.

#include <QWidget>
#include <functional>

class QLineEdit;
class QToolButton;

namespace karuvo {

class UpDownControl : public QWidget {
  public:
    UpDownControl(QLineEdit& buddy, QWidget* parent);

    void setRange(int lower, int upper);
    void setStep(int step) { step_ = step; }
    // What a screen reader calls the two arrows.
    void setArrowNames(const QString& up, const QString& down);
    // Called with the new number after each step.
    void whenStepped(std::function<void(int)> stepped) { stepped_ = std::move(stepped); }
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
    std::function<void(int)> stepped_;
};

} // namespace karuvo
