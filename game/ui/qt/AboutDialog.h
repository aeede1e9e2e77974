#pragma once
// The About box: the icon, the program's name and version, and OK.

#include <QDialog>

namespace karuvo {

class AboutDialog : public QDialog {
  public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

} // namespace karuvo
