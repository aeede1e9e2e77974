#pragma once
// The installer's only view of the window system. The interpreter (TForm1) talks to the window,
// its controls and message boxes through this interface alone; the Qt backend drives real widgets,
// the recording backend (tests, fuzzing) records calls and answers message boxes.
//
// Texts crossing this seam are Windows-1250 byte strings, exactly as the script holds them; the
// backend decodes them for display and encodes what a user typed back to Windows-1250 (a character
// the code page lacks becomes '?').

#include <stdexcept>
#include <string>

namespace installer {

// Script texts: raw Windows-1250 bytes, compared byte for byte.
using Bytes = std::string;

// Errors the window system raises (a picture that does not load, a refused component name, a file
// that cannot be opened). Like every text on this seam the message is Windows-1250 bytes (it may
// quote a name from the script); it is shown by the default error report.
class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class BorderStyle { None, Single };
enum class WindowState { Normal, Minimized, Maximized };
enum class ControlKind { PushButton, EditBox };
enum class MessageIcon { None, Error };
enum class MessageButton { Ok };

// A control or click action created on the window; handed out by the backend, never reused.
using ComponentId = int;
inline constexpr ComponentId kNoComponent = 0;

// What the window delivers to the interpreter. TForm1 implements it; the backend calls it.
class FormEvents {
public:
    virtual ~FormEvents() = default;
    virtual void hodinyTimer() = 0;                            // every 1 ms tick
    virtual void FormPaint() = 0;                              // after the client area was erased
    virtual void ButtonClickExecute(ComponentId action) = 0;   // a click on a bound control
};

class Platform {
public:
    virtual ~Platform() = default;

    // The main window. Sizes and positions are outer ones, frame and title bar included.
    virtual void setBorderStyle(BorderStyle style) = 0;
    virtual void setWindowState(WindowState state) = 0;
    virtual WindowState windowState() const = 0;  // also reflects what the user chose
    virtual void setWidth(int width) = 0;
    virtual void setHeight(int height) = 0;
    virtual void setLeft(int left) = 0;
    virtual void setTop(int top) = 0;
    // Ends the program once control is back in the event loop (the current tick finishes first).
    virtual void close() = 0;

    // The picture object: loading replaces what it held and throws PlatformError when the file
    // cannot be opened or is no valid bitmap; drawing puts it opaque at its own size at (x, y) of
    // the client area, works outside a repaint too, and draws nothing while the picture is empty.
    virtual void loadPicture(const Bytes& fileName) = 0;
    virtual void drawPicture(int x, int y) = 0;

    // A modal message box with no owner window; timer ticks go on while it is shown.
    virtual MessageButton messageBox(const Bytes& text, const Bytes& caption, MessageIcon icon) = 0;
    // The application's default report of an error that escaped a tick: the message in a box
    // captioned with the application's title, with an error icon and an OK button.
    virtual void showErrorReport(const Bytes& message) = 0;

    // Controls and click actions. Every component has a name among the window's components; a name
    // that is not an identifier or is taken (regardless of case) is refused with PlatformError.
    // A refused new control leaves nothing behind.
    virtual ComponentId createControl(ControlKind kind, const Bytes& name) = 0;
    virtual void destroyControl(ComponentId control) = 0;
    virtual void setBounds(ComponentId control, int left, int top, int width, int height) = 0;
    virtual void setControlWidth(ComponentId control, int width) = 0;
    virtual void setControlHeight(ComponentId control, int height) = 0;
    virtual void setControlTop(ComponentId control, int top) = 0;
    virtual void setControlLeft(ComponentId control, int left) = 0;
    virtual void setVisible(ComponentId control, bool visible) = 0;
    virtual void setText(ComponentId control, const Bytes& text) = 0;
    virtual Bytes text(ComponentId control) const = 0;

    // A new, unnamed click action owned by the window; its clicks reach
    // FormEvents::ButtonClickExecute with its id.
    virtual ComponentId createAction() = 0;
    // Binds the control to the action: its text becomes the action's (empty), it becomes enabled
    // and visible, and a click on it (a press of a button, a mouse click into an edit box) executes
    // the action.
    virtual void bindAction(ComponentId control, ComponentId action) = 0;
    virtual bool hasAction(ComponentId control) const = 0;
    // Names a component (throws PlatformError when refused) and reads the name back.
    virtual void setComponentName(ComponentId component, const Bytes& name) = 0;
    virtual Bytes componentName(ComponentId component) const = 0;

    // Called now and then by a long run: lets the window repaint and react to its close box, but
    // delivers no user input (clicks never land inside a run). Returns false once the window has
    // been closed, and the run then stops.
    virtual bool processSystemEvents() = 0;
};

}  // namespace installer
