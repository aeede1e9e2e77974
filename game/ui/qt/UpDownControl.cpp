/*
 * Steps a whole number that lives as text in another widget's line edit. The arrow buttons' clicks
 * and the Up and Down keys caught in the field both end in stepBy, which reads the field afresh,
 * clamps the result, writes it back and then reports it. No copy of the number is kept, so text
 * typed in between counts from the next step on.
 */
#include "ui/qt/UpDownControl.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace karuvo {

namespace {
QToolButton* makeArrow(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    // Ignoring the size hints lets the layout squeeze both arrows into whatever height the control
    // is given.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return button;
}
} // namespace

UpDownControl::UpDownControl(QLineEdit& buddy, QWidget* parent)
    : QWidget(parent), buddy_(buddy), up_(makeArrow(Qt::UpArrow, this)),
      down_(makeArrow(Qt::DownArrow, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(down_, &QToolButton::clicked, this, [this] { stepBy(-1); });
    // The arrow keys in the field step it too.
    buddy_.installEventFilter(this);
}

// Accepts the bounds in either order, since std::clamp needs lower <= upper. The field's text
// stays as it is until the next step.
void UpDownControl::setRange(int lower, int upper) {
    lower_ = std::min(lower, upper);
    upper_ = std::max(lower, upper);
}

void UpDownControl::stepBy(int units) {
    bool isNumber = false;
    const long long current = buddy_.text().toLongLong(&isNumber);
    // A field without a number starts from the bottom of the range.
    const long long start = isNumber ? current : lower_;
    // Widened before multiplying, so the product cannot overflow an int. With step 10 and range 0
    // to 100, one unit up from 95 proposes 105 and gives 100.
    const long long proposed = start + static_cast<long long>(units) * step_;
    const long long next = std::clamp<long long>(proposed, lower_, upper_);
    buddy_.setText(QString::number(next));
    if (stepped_)
        stepped_(int(next));
}

void UpDownControl::setArrowNames(const QString& up, const QString& down) {
    up_->setAccessibleName(up);
    down_->setAccessibleName(down);
}

bool UpDownControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &buddy_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            stepBy(key == Qt::Key_Up ? 1 : -1);
            // Consumed here, so the line edit does not act on the key as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace karuvo
