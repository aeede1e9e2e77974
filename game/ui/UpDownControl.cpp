/*
 * Steps the number in a text field from two arrow buttons or the Up and Down keys. Both routes end
 * in one function that reads the field afresh, so the text itself is the only copy of the value.
 */
#include "ui/UpDownControl.h"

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
    // Clicking an arrow leaves the keyboard focus where it was, so typing in the field can go on.
    button->setFocusPolicy(Qt::NoFocus);
    // Ignoring the size hints lets the layout squeeze both arrows into a very small control.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return button;
}
} // namespace

UpDownControl::UpDownControl(QLineEdit& buddy, QWidget* parent)
    : QWidget(parent), m_buddy(buddy), m_up(makeArrow(Qt::UpArrow, this)),
      m_down(makeArrow(Qt::DownArrow, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    connect(m_up, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { stepBy(-1); });
    // The arrow keys in the field step it too.
    m_buddy.installEventFilter(this);
}

void UpDownControl::setRange(int lower, int upper) {
    // Bounds given in either order are sorted, because std::clamp needs the lower one first. The
    // field's text stays as it is until the next step.
    m_lower = std::min(lower, upper);
    m_upper = std::max(lower, upper);
}

void UpDownControl::stepBy(int units) {
    bool isNumber = false;
    const long long current = m_buddy.text().toLongLong(&isNumber);
    // A field without a number starts from the bottom of the range.
    const long long start = isNumber ? current : m_lower;
    // Worked in 64 bits so that a large typed number does not overflow an int. With range 0 to 100
    // and step 1, "500" stepped down proposes 499 and becomes 100.
    const long long proposed = start + static_cast<long long>(units) * m_step;
    const long long next = std::clamp<long long>(proposed, m_lower, m_upper);
    m_buddy.setText(QString::number(next));
}

bool UpDownControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_buddy && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            stepBy(key == Qt::Key_Up ? 1 : -1);
            // Returning true stops the key here, so the field does not handle it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace karuvo
