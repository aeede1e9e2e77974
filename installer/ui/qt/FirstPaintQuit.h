#pragma once
// A hook for the start-up benchmark, linked only into `installer_first_paint`, never into the
// program that installs: with INSTALLER_QUIT_AFTER_FIRST_PAINT=1 in the environment, the program
// quits as soon as its window has been painted with what the script put in it.

class QWidget;

namespace installer {

class Interpreter;

// Quits the application after the first paint of `window` or of a control in it that comes once
// the script rests (waits for a click or has ended), when the environment asks for it.
void quitAfterFirstPaintIfAsked(QWidget& window, const Interpreter& interpreter);

} // namespace installer
