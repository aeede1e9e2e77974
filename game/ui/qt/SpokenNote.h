#pragma once
// A line a screen reader speaks wherever the focus is: a notification with the line as its name,
// told to the reader as it shows. A dialog says with it what changed in the control with the
// focus (the delay's number, the level), which the reader would not say by itself: Qt 6.4's
// AT-SPI bridge sends a name change without the new name, and a line edit has no value to send.

#include <QWidget>

namespace karuvo {

class SpokenNote : public QWidget {
    Q_OBJECT
  public:
    explicit SpokenNote(QWidget* parent);

    void say(const QString& line);
};

} // namespace karuvo
