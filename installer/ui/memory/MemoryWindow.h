#pragma once
// The window of a run no one watches (--headless): the window's and its controls' state in memory,
// nothing on a screen. Events reach the interpreter through the same EventDelivery as on the real
// windows. Its owner drives it as a real window's event loop would: each tick, repaint, click or
// close below is one event of that loop, and the loop's idle moment follows it, so the close after
// a tick, the clicks held during a run and the reports deferred from a paint behave as they do
// there. Boxes are answered with OK at once; pictures come from a PictureLoader.

#include "window/EventDelivery.h"

#include <cstdint>
#include <map>
#include <memory>

namespace installer {

// Reads the pictures a script names.
class PictureLoader {
  public:
    virtual ~PictureLoader() = default;
    // The picture's size in bytes; a PlatformError in the real windows' words when it cannot load.
    virtual int64_t load(const Bytes& fileName) = 0;
};

class MemoryWindow : public DeliveringWindow {
  public:
    // The screen a maximised window fills, that of the test desktops.
    static constexpr int kScreenWidth = 1024;
    static constexpr int kScreenHeight = 768;
    // The window's size before any p1, that of the real windows.
    static constexpr int kStartWidth = 387;
    static constexpr int kStartHeight = 315;

    struct Control {
        ControlKind kind = ControlKind::PushButton;
        int left = 0, top = 0, width = 0, height = 0;
        bool visible = true;
        Bytes name;
        Bytes text;
        Bytes accessibleName; // as the core last told it; empty until it did
    };

    explicit MemoryWindow(std::unique_ptr<PictureLoader> pictures);

    // The event loop. Delivers up to `count` ticks: none once the window is gone (the program
    // would have ended) or while the timer rests (the interpreter needs no ticks).
    void tick(int count = 1);
    // One tick whatever the timer's state, as a modal box's own message loop delivers them.
    virtual void deliverTick();
    void repaint();
    // A click on the control, as a button press or a mouse click into an edit box; nothing for a
    // control that does not exist (any more), nor while a box is up.
    void click(ControlId control);
    // The user's close box.
    void userCloses();
    // A mouse click at a point of the client area: it lands on the topmost visible control that
    // holds the point (a later control lies above an earlier one), as the real windows stack
    // them. Returns that control, or kNoControl when the click hit the bare window.
    ControlId clickAt(int x, int y);
    ControlId controlAt(int x, int y) const;
    // The user types into an edit box (already encoded to Windows-1250).
    void userTypes(ControlId control, const Bytes& text);
    // The user changes the window state (through the title bar).
    void userSetsWindowState(WindowState state) { changeState(state); }

    // The state.
    bool closed() const { return delivery_.windowGone(); }
    bool ticksNeeded() const { return delivery_.timerRunning(); }
    bool inputEnabled() const { return delivery_.inputEnabled(); }
    BorderStyle borderStyle() const { return border_; }
    int width() const { return bounds_.width; }
    int height() const { return bounds_.height; }
    int left() const { return bounds_.left; }
    int top() const { return bounds_.top; }
    // The picture loaded last; empty when none is, or the last one failed.
    const Bytes& picture() const { return picture_; }
    const std::map<ControlId, Control>& controls() const { return controls_; }
    const Control& control(ControlId id) const;
    // The control with the keyboard's focus; kNoControl when none has it.
    ControlId focused() const { return focused_; }
    // How often the focus was put on a control.
    int focusMoves() const { return focusMoves_; }

    // Platform, less what the delivery does.
    void setBorderStyle(BorderStyle style) override { border_ = style; }
    void setWindowState(WindowState state) override { changeState(state); }
    WindowState windowState() const override { return state_; }
    void setWidth(int width) override;
    void setHeight(int height) override;
    void setLeft(int left) override;
    void setTop(int top) override;
    int64_t loadPicture(const Bytes& fileName) override;
    void drawPicture(int, int) override {} // there is nothing to draw on
    ControlId createControl(ControlKind kind, const Bytes& name) override;
    void destroyControl(ControlId control) override;
    void setBounds(ControlId control, int left, int top, int width, int height) override;
    void setVisible(ControlId control, bool visible) override {
        existing(control).visible = visible;
    }
    void setText(ControlId control, const Bytes& text) override { existing(control).text = text; }
    Bytes text(ControlId control) const override { return this->control(control).text; }
    void setAccessibleName(ControlId control, const Bytes& name) override {
        existing(control).accessibleName = name;
    }
    void focusControl(ControlId control) override {
        existing(control);
        focused_ = control;
        ++focusMoves_;
    }

  protected:
    // The toolkit calls: the boxes are answered at once, there is nothing to pump, hold back or
    // take off a screen, and the state they set is the delivery's.
    void runMessageBox(const Bytes&, const Bytes&, MessageIcon) override {}
    void runErrorBox(const Bytes&) override {}
    bool pumpSystemEvents() override { return false; }
    void destroyWindow() override {}

  private:
    void runTimer(bool) override {}
    void callWhenIdle() override { idleCallDue_ = true; }
    void setInputEnabled(bool) override {}
    void endOpenBoxes() override {}
    void releaseHeldInput() override {}

    void returnToEventLoop();
    Control& existing(ControlId control);

    // The outer bounds as they are now; a maximised window fills the screen and gets its normal
    // bounds back when it is restored, as a real window does.
    struct Bounds {
        int left = 0, top = 0, width = kStartWidth, height = kStartHeight;
    };
    void changeBounds(const Bounds& bounds);
    void changeBound(int Bounds::*side, int value);
    void changeState(WindowState state);

    std::unique_ptr<PictureLoader> pictures_;
    bool idleCallDue_ = false;
    BorderStyle border_ = BorderStyle::None;
    WindowState state_ = WindowState::Normal;
    Bounds bounds_;
    Bounds normalBounds_;
    Bytes picture_;
    ControlId lastId_ = kNoControl;
    std::map<ControlId, Control> controls_;
    ControlId focused_ = kNoControl;
    int focusMoves_ = 0;
};

} // namespace installer
