#pragma once
// One window under test, driven the way a user would drive the installer: started in a folder,
// left to run until the script comes to rest, clicked and typed into while it waits, looked at.
// The recording, the Qt and the Win32 window each have a driver; observe() runs a fixture on any
// of them and writes down what a user could see.

#include "Directives.h"
#include "Interpreter.h"
#include "Observation.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace installer::test {

class WindowDriver {
  public:
    virtual ~WindowDriver() = default;

    // Starts the installer in the current folder, as the program does; every message box it shows
    // from now on is answered with OK and written to `journal`.
    virtual void start(Observation& journal) = 0;
    // Lets the script run until it rests: waiting for a click, at its end, or closed. Running:
    // it did not come to rest within the driver's patience.
    virtual Settled settle() = 0;
    // A left click at a point of the client area; the names of the controls the window handed the
    // click to (none when it hit no control).
    virtual std::vector<std::string> clickAt(int x, int y) = 0;
    // The centre of the named control, as a user aims at it; (-1, -1) when there is no such
    // control or it is hidden.
    virtual std::pair<int, int> centreOf(const std::string& control) = 0;
    // The user replaces what the named edit box holds with `text` by typing.
    virtual void type(const std::string& control, const std::string& text) = 0;
    // The main window as its user sees it: "window border none|single state normal outer L T W H"
    // or "window border none|single state maximized|minimized". A real window system may apply
    // bounds later than asked; `expected` is the line to wait for, for a while (none when empty).
    virtual std::string windowLine(const std::string& expected) = 0;
    // The script's controls as the window shows them, in the order they were made: one line each,
    // made with controlLine().
    virtual std::vector<std::string> controlLines() = 0;
    // What the program wrote to standard error.
    virtual std::string standardError() const = 0;
    // The interpreter the window drives: the status the program ends with (now, or when the user
    // closes it) is the core's, as the programs' main asks it.
    virtual Interpreter& interpreter() = 0;
};

// The window line of a window in the given state.
std::string windowLine(bool frameless, const std::string& state, int left, int top, int width,
                       int height);

// How a real window's driver tells that the script has come to rest: it looks again and again
// while the toolkit runs, since a close the script asked for, or a report it queued, needs a few
// turns of the event loop to show.
class RestWatch {
  public:
    // `state` is empty while the script may still do something, else a summary of where it rests;
    // true once the same summary has been seen on several looks in a row.
    bool unchangedAfter(const std::string& state);

  private:
    int quiet_ = 0;
    std::string last_;
};

// Where a real window's script ended up once the driver stopped waiting for it to rest.
Settled settledAs(bool rested, bool closed, bool waiting);

// The line of one control: "control NAME button|edit shown|hidden L T W H TEXT said NAME", the
// last what a screen reader calls it.
std::string controlLine(const std::string& name, bool editBox, bool visible, int left, int top,
                        int width, int height, const std::string& text, const std::string& said);

// Sits between a window and the interpreter and notes which control each click reached, by the
// name the script gave it. Names are learned as o 1 makes controls (the window's ids are never
// reused, so a name stays with its id).
class ClickWitness : public WindowEvents, private CommandObserver {
  public:
    explicit ClickWitness(Interpreter& interpreter);
    ~ClickWitness() override;
    ClickWitness(const ClickWitness&) = delete;
    ClickWitness& operator=(const ClickWitness&) = delete;

    void onTick() override { interpreter_.onTick(); }
    void onPaint() override { interpreter_.onPaint(); }
    void onClick(ControlId control) override;

    // The names of the controls clicked since the last call.
    std::vector<std::string> takeClicked();
    // The controls the script made that are still there, in the order they were made.
    std::vector<std::pair<ControlId, std::string>> liveControls() const;

  private:
    void onCommand(int32_t position, const Bytes& command,
                   const std::vector<FieldRead>& fields) override;

    Interpreter& interpreter_;
    std::map<ControlId, std::string> names_;
    std::vector<std::string> clicked_;
};

// Runs a fixture on `driver` in the current folder (which holds its install.ini and its givens):
// settles, answers each wait with the fixture's actions, and observes. `expectedWindow` is what
// the window line should become (a real window system may need a moment).
Observation observe(WindowDriver& driver, const FixtureDirectives& fixture,
                    const std::string& expectedWindow = {});

// Makes the fixture's folders, files and bitmaps; `localName` turns a script's name into the
// system's, as p6 would.
using LocalName = std::function<std::filesystem::path(const std::string&)>;
void makeGivens(const FixtureDirectives& fixture, const LocalName& localName);

} // namespace installer::test
