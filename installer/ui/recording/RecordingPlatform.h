#pragma once
// A window that exists only in memory, for tests and fuzzing: it records every call the interpreter
// makes (in order, as readable lines), keeps the window's and the controls' state, answers message
// boxes at once, and lets the caller deliver ticks, repaints and clicks. Events reach the
// interpreter through the same EventDelivery as on the real windows, and the caller's tick, repaint
// or click returns to an idle "event loop" afterwards, so the close after a tick, the clicks held
// during a run and the reports deferred from a paint behave as they do there.

#include "window/EventDelivery.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace installer {

class RecordingPlatform : public DeliveringWindow {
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
    struct Message {
        Bytes text;
        Bytes caption;
        MessageIcon icon = MessageIcon::None;
    };

    // Driving the interpreter, as the real window's event loop would: each call below is one event
    // of that loop, and the loop's idle moment follows it.
    // Delivers `count` ticks; none once the window has been closed (the program would have ended)
    // or while the interpreter said that ticks are not needed (the real timer is stopped then).
    void tick(int count = 1);
    // One tick whatever the timer's state, as a modal box's own message loop delivers them.
    void deliverTick();
    void repaint();
    // A click on the control, as a button press or a mouse click into an edit box; nothing for a
    // control that does not exist (any more).
    void click(ControlId control);
    // The user's close box.
    void userCloses();
    // A mouse click at a point of the client area: it lands on the topmost visible control that
    // holds the point (a later control lies above an earlier one), as the real windows stack
    // them. Returns that control, or kNoControl when the click hit the bare window.
    ControlId clickAt(int x, int y);
    ControlId controlAt(int x, int y) const;

    // Hooks: what happens while a message box is open or while a run lets events through.
    std::function<void()> whileMessageBoxOpen;
    std::function<void()> whileProcessingEvents;
    // The user closes the window during this call of processSystemEvents; 0 = never.
    int closeAtEventsCall = 0;

    // Pictures that load, each read as a file of `bytes`; every other name fails as a missing or
    // broken file would.
    void addPicture(const Bytes& name, int64_t bytes = 0) { pictures_[name] = bytes; }
    void removePicture(const Bytes& name) { pictures_.erase(name); }
    // The user changes the window state (through the title bar).
    void userSetsWindowState(WindowState state) { changeState(state); }
    // The user types into an edit box (already encoded to Windows-1250).
    void userTypes(ControlId control, const Bytes& text);

    // What happened.
    const std::vector<std::string>& calls() const { return calls_; }
    const std::vector<Message>& messages() const { return messages_; }
    const std::vector<Bytes>& errorReports() const { return errorReports_; }
    int repaints() const { return repaints_; }
    int eventsCalls() const { return eventsCalls_; }
    bool ticksNeeded() const { return timerRunning_; }
    int ticksDelivered() const { return ticksDelivered_; }
    bool closed() const { return destroyed_; }
    bool inputEnabled() const { return inputEnabled_; }
    BorderStyle borderStyle() const { return border_; }
    int width() const { return bounds_.width; }
    int height() const { return bounds_.height; }
    int left() const { return bounds_.left; }
    int top() const { return bounds_.top; }
    const std::map<ControlId, Control>& controls() const { return controls_; }
    const Control& control(ControlId id) const;

    // Platform, less what the delivery does.
    void setBorderStyle(BorderStyle style) override;
    void setWindowState(WindowState state) override;
    WindowState windowState() const override { return state_; }
    void setWidth(int width) override;
    void setHeight(int height) override;
    void setLeft(int left) override;
    void setTop(int top) override;
    int64_t loadPicture(const Bytes& fileName) override;
    void drawPicture(int x, int y) override;
    ControlId createControl(ControlKind kind, const Bytes& name) override;
    void destroyControl(ControlId control) override;
    void setBounds(ControlId control, int left, int top, int width, int height) override;
    void setControlWidth(ControlId control, int width) override;
    void setControlHeight(ControlId control, int height) override;
    void setControlTop(ControlId control, int top) override;
    void setControlLeft(ControlId control, int left) override;
    void setVisible(ControlId control, bool visible) override;
    void setText(ControlId control, const Bytes& text) override;
    Bytes text(ControlId control) const override;
    void setAccessibleName(ControlId control, const Bytes& name) override;

    // Whether every call is written down (calls()); a run that lasts, unattended, keeps only the
    // state.
    void keepCallRecord(bool keep) { keepCalls_ = keep; }

  protected:
    // The boxes: noted in messages() and errorReports(), answered at once.
    void runMessageBox(const Bytes& text, const Bytes& caption, MessageIcon icon) override;
    void runErrorBox(const Bytes& message) override;

  private:
    // The toolkit calls.
    void runTimer(bool running) override { timerRunning_ = running; }
    void pumpSystemEvents() override;
    void callWhenIdle() override { idleCallDue_ = true; }
    void destroyWindow() override;
    void setInputEnabled(bool enabled) override { inputEnabled_ = enabled; }
    void endOpenBoxes() override {}

    void returnToEventLoop();
    Control& existing(ControlId control);
    void record(std::string line) {
        if (keepCalls_)
            calls_.push_back(std::move(line));
    }

    bool keepCalls_ = true;
    std::vector<std::string> calls_;
    std::vector<Message> messages_;
    std::vector<Bytes> errorReports_;
    int repaints_ = 0;
    int eventsCalls_ = 0;
    bool destroyed_ = false;
    bool timerRunning_ = false;
    bool idleCallDue_ = false;
    bool inputEnabled_ = true;
    int ticksDelivered_ = 0;

    BorderStyle border_ = BorderStyle::None;
    WindowState state_ = WindowState::Normal;
    // The outer bounds as they are now; a maximised window fills the screen and gets its normal
    // bounds back when it is restored, as a real window does.
    struct Bounds {
        int left = 0, top = 0, width = kStartWidth, height = kStartHeight;
    };
    void changeBounds(const Bounds& bounds);
    void changeState(WindowState state);
    Bounds bounds_;
    Bounds normalBounds_;

    std::map<Bytes, int64_t> pictures_;
    Bytes loadedPicture_;

    ControlId lastId_ = kNoControl;
    std::map<ControlId, Control> controls_;
};

} // namespace installer
