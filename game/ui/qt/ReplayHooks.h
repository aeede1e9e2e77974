#pragma once
// Hooks for driving the real program from outside (end-to-end tests and the start-up benchmark),
// switched on by environment variables and inert without them:
//
//   KARUVO_QUIT_AFTER_FIRST_PAINT=1  quit as soon as the board has been painted once.
//   KARUVO_REPLAY="click 30 30; click 96 30; grab /tmp/view.png; settle; quit"
//       after the first paint, runs the steps in order: a left click at a point of the board's
//       window, a pause in milliseconds ("wait 2100"), waiting until the turn's delay has run out
//       and the cards turned up are resolved ("settle"), a picture of the board's window saved
//       to a file, closing the main window as the menu's "Konec" does, letting the
//       computer play the second player ("computer"), as the settings dialog's switch does, and
//       opening the settings dialog as its menu item does ("settings"; the steps after it wait
//       until it is closed).

#include <QString>
#include <vector>

namespace karuvo {

class App;

struct ReplayStep {
    enum class Kind { Click, Wait, Settle, Grab, Quit, Computer, Settings };
    Kind kind = Kind::Quit;
    int x = 0; // click point, or the pause in milliseconds in x
    int y = 0;
    QString path; // where Grab saves
};

// The steps of a replay text; a step it cannot read makes `error` name it and gives no steps.
std::vector<ReplayStep> parseReplay(const QString& text, QString& error);

// Reads the environment and arms the hooks on the application's view; false with a message on
// standard error when KARUVO_REPLAY cannot be read.
bool installReplayHooks(App& app);

} // namespace karuvo
