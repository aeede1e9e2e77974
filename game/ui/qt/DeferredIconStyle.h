#pragma once
// The application's style, but the buttons a menu bar or a tool bar keeps for the items that do
// not fit get their icon only when it is first drawn. The style would build it from picture files
// while the bar is made, and reading those asks every installed image plugin (and loads them, with
// their libraries) whether it reads the file: the largest single delay before the first paint,
// for a button that a bar whose items fit never shows.

#include <QIcon>
#include <QProxyStyle>

namespace karuvo {

class DeferredIconStyle : public QProxyStyle {
  public:
    // Wraps `base` and owns it from now on, as any QProxyStyle does.
    explicit DeferredIconStyle(QStyle* base);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override;
};

// Puts the application's style, whichever the desktop or the command line chose, under a
// DeferredIconStyle. Call before any window is made.
void deferOverflowIcons();

} // namespace karuvo
