#pragma once
// What the interpreter needs from a window system, and what the window tells the interpreter.
// The Qt and Win32 backends drive real windows; the memory window (the unattended run, and under
// tests the recording window) keeps their state alone and answers message boxes at once. The
// rules of the window's components (names, what a control shows) are not the backend's business:
// ScriptControls decides them once for every backend.
//
// Texts crossing this seam are Windows-1250 byte strings, exactly as the script holds them; the
// backend decodes them for display and encodes what a user typed back to Windows-1250 (a character
// the code page lacks becomes '?'). Every failure is a PlatformError.

#include "Basics.h"

#include <cstdint>

namespace installer {

enum class BorderStyle { None, Single };
enum class WindowState { Normal, Minimized, Maximized };
enum class ControlKind { PushButton, EditBox };
enum class MessageIcon { None, Error };
enum class MessageButton { Ok };

// A control on the window; handed out by the backend, never reused.
using ControlId = int;
inline constexpr ControlId kNoControl = 0;

// What the window delivers to the interpreter.
class WindowEvents {
  public:
    virtual ~WindowEvents() = default;
    virtual void onTick() = 0;                   // every 1 ms
    virtual void onPaint() = 0;                  // after the client area was erased
    virtual void onClick(ControlId control) = 0; // a button pressed, a mouse click into an edit box
};

class Platform {
  public:
    virtual ~Platform() = default;

    // The main window. Sizes and positions are outer ones, frame and title bar included.
    virtual void setBorderStyle(BorderStyle style) = 0;
    virtual void setWindowState(WindowState state) = 0;
    virtual WindowState windowState() const = 0; // also reflects what the user chose
    virtual void setWidth(int width) = 0;
    virtual void setHeight(int height) = 0;
    virtual void setLeft(int left) = 0;
    virtual void setTop(int top) = 0;
    // Ends the program once control is back in the event loop (the current tick finishes first).
    virtual void close() = 0;
    // Whether ticks can do any work now (false while the script waits for a click, after its end,
    // after the fault report). The interpreter says so whenever it changes; while it is false the
    // window stops its timer, so an idle installer does not wake up, and starts it again when told.
    virtual void setTicksNeeded(bool needed) = 0;

    // The picture: loading replaces what it held and throws when the file cannot be opened or is
    // no valid bitmap; drawing puts it opaque at its own size at (x, y) of the client area, works
    // outside a repaint too, and draws nothing while the picture is empty.
    // Answers how many bytes it read: a run counts them as work.
    virtual int64_t loadPicture(const Bytes& fileName) = 0;
    virtual void drawPicture(int x, int y) = 0;

    // A modal message box with no owner window; timer ticks go on while it is shown. None once the
    // window is closed.
    virtual MessageButton messageBox(const Bytes& text, const Bytes& caption, MessageIcon icon) = 0;
    // Whether a report of an escaped error would reach the user now or later: not once the window
    // is closed, and not while the same report is open or waiting (a script failing on every tick
    // behind it would pile them up).
    virtual bool acceptsErrorReport(const Bytes& message) const = 0;
    // The application's default report of an error that escaped a tick: the message in a box
    // captioned with the application's title, with an error icon and an OK button. Inside a paint
    // or a breather it waits for the next idle moment.
    virtual void showErrorReport(const Bytes& message) = 0;

    // The script's controls. `name` is the control's identity for the toolkit (object name,
    // accessibility); whether a name is allowed was decided before. A new control is visible,
    // enabled and empty; its clicks reach WindowEvents::onClick.
    virtual ControlId createControl(ControlKind kind, const Bytes& name) = 0;
    virtual void destroyControl(ControlId control) = 0;
    // A control's place and size in the client area, all four at once.
    virtual void setBounds(ControlId control, int left, int top, int width, int height) = 0;
    virtual void setVisible(ControlId control, bool visible) = 0;
    virtual void setText(ControlId control, const Bytes& text) = 0;
    virtual Bytes text(ControlId control) const = 0;
    // What a screen reader calls an edit box (ScriptControls decides it; a button's name is its
    // caption, which every toolkit gives it by itself).
    virtual void setAccessibleName(ControlId control, const Bytes& name) = 0;
    // Puts the keyboard's focus on the control, so that a screen reader says it (ScriptControls
    // decides when and which).
    virtual void focusControl(ControlId control) = 0;

    // Called now and then by a long run: lets the window repaint and react to its close box, but
    // delivers no user input (clicks never land inside a run). Returns false once the window has
    // been closed, and the run then stops.
    virtual bool processSystemEvents() = 0;
};

} // namespace installer
