#pragma once
// The push buttons and edit boxes a script creates, with the window's rules for them decided here
// once for every backend: the component names (ComponentNames), what a control shows when it is
// made, what binding a click to it does, what a screen reader calls an edit box, and where the
// keyboard's focus goes when the page changes. The backend only makes, places and destroys
// widgets, and puts the focus where it is told.

#include "Basics.h"
#include "window/ComponentNames.h"
#include "window/Platform.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

namespace installer {

// Where o1 puts a control: pixels of the client area, each 0 to 255.
struct ControlBounds {
    uint8_t left = 0;
    uint8_t top = 0;
    uint8_t width = 0;
    uint8_t height = 0;
};

// One control the script made.
struct ScriptControl {
    Bytes name; // as the script gave it; lookups match it byte for byte
    ControlId id = kNoControl;
    ComponentKey key = 0; // the control's own name among the window's components
    Bytes label;          // where a click continues the script; empty until a1 binds one
    bool bound = false;   // a1 gave it its click action, named "x" and the control's name
    ControlKind kind = ControlKind::PushButton;
    bool visible = true;
    // An edit box's name for screen readers as last told to the window (see accessibleName).
    Bytes spokenName;
    ControlBounds bounds; // where the reading order finds it
};

// A control's text as a reader says it: a single '&' marks the next letter as the key to press
// and is not said; "&&" is one '&'.
Bytes withoutMnemonic(const Bytes& text);

class ScriptControls {
  public:
    explicit ScriptControls(Platform& window) : window_(window) {}
    ~ScriptControls() = default;
    ScriptControls(const ScriptControls&) = delete;
    ScriptControls& operator=(const ScriptControls&) = delete;

    // The most controls that live at a time. Every window must hold what a script makes, and
    // each meets a ceiling of its own: Windows gives a process 10,000 window handles by default,
    // which the main window, its message boxes and the system's own objects share with the
    // controls; Qt paints overlapping sibling widgets by recursion, a stack frame each, and the
    // default 8 MiB stack overflowed at about 29,000 of them (bench/installer_controls_limit.sh).
    // A thousand is a tenth of the first and would hold even on a stack of 1 MiB, and is more
    // than a window can use: a script places a control's corner at one of 256 by 256 points.
    static constexpr size_t kMostControls = 1000;
    // Whether add() may make another control; o2 frees a place.
    bool hasRoom() const { return controls_.size() < kMostControls; }

    ScriptControl* find(const Bytes& name);
    const ScriptControl* find(const Bytes& name) const;
    // The window's control the script made under this name, or kNoControl.
    ControlId controlNamed(const Bytes& name) const;

    // Makes a control and records it; only while hasRoom(). A name the window refuses throws
    // PlatformError and leaves nothing behind.
    void add(ControlKind kind, const Bytes& name, ControlBounds bounds, bool visible,
             const Bytes& text);
    // Changes an existing control; its label and binding stay.
    void update(const ScriptControl& control, ControlBounds bounds, bool visible,
                const Bytes& text);
    // Destroys the control; false when the script made none of that name. Its click action stays
    // with the window, and with it the action's name.
    bool DeleteObjek(const Bytes& name);
    // Gives the control its click action on the first binding; binding again only changes the
    // label. Binding shows the control even if it was made hidden, and keeps its text. Throws
    // PlatformError when the action's name is taken (by the action of a deleted control of the
    // same name, say), changing nothing.
    void bind(ScriptControl& control, const Bytes& label);

    // The name of the click action a control's first binding gives the window.
    static Bytes clickActionName(const Bytes& controlName) { return "x" + controlName; }

    // Every control the script made and has not deleted, in the order it made them.
    const std::list<ScriptControl>& all() const { return controls_; }

    // The label a click on `control` continues at, or null when it is no bound control.
    const Bytes* labelOfClicked(ControlId control) const;

    // What a screen reader calls a control. A push button: its caption. An edit box: the caption
    // of the nearest label made before it and after any other edit box; without one, the nearest
    // caption of any visible button in reading order (rows from the top, each from the left), the
    // one before it first; else the name the script gave it. A label is what a user reads as one:
    // a visible push button that no click action binds (a script has no other text to put beside
    // a box) with a caption. The window is told each edit box's name when the page settles.
    Bytes accessibleName(const ScriptControl& control) const;

    // The page as the user meets it, once the script stops to wait for a click or ends: every
    // edit box named for screen readers, and, when controls were made, deleted, shown, hidden or
    // given another text since the page last settled, the keyboard's focus on the first visible
    // control in the order they were made (the order Tab follows), so that a reader says the new
    // page. That covers the first page, at start, too.
    void settlePage();

  private:
    // The control appears with its name as its text until its text is set.
    ControlId NewControl(ControlKind kind, const Bytes& name, ComponentKey key,
                         ControlBounds bounds, bool visible);
    ComponentKey newKey() { return nextKey_++; }

    using Position = std::list<ScriptControl>::iterator;
    using ConstPosition = std::list<ScriptControl>::const_iterator;
    void forget(Position control);
    bool isLabel(const ScriptControl& control) const;
    bool hasCaption(const ScriptControl& control) const;
    // The label that names the edit box at `position`, or none.
    const ScriptControl* labelBefore(ConstPosition position) const;
    // The visible buttons' captions as said, each with its place in reading order.
    struct ReadingPlace;
    static ReadingPlace readingPlace(const ScriptControl& control, size_t made);
    struct Caption;
    std::vector<Caption> captions() const;
    // The caption nearest an edit box at `box` in reading order, or none.
    static const Bytes* captionNearest(const ReadingPlace& box,
                                       const std::vector<Caption>& captions);
    void nameEditBoxes();
    void focusFirstControl();

    Platform& window_;
    ComponentNames names_;
    // In creation order, with an index by name and one by window control beside it: a name is in
    // the list at most once (o1 on a known name changes that control), so the index finds what a
    // walk from the start would, and making N controls costs linear time, not quadratic.
    std::list<ScriptControl> controls_;
    std::unordered_map<Bytes, Position> byName_;
    std::unordered_map<ControlId, Position> byId_;
    ComponentKey nextKey_ = 1;
    // Since the page last settled: something that may change an edit box's name happened (a
    // button's text, place, visibility or binding); the page the user sees changed.
    bool namesStale_ = false;
    bool pageChanged_ = false;
};

} // namespace installer
