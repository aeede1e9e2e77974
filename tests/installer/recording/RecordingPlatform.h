#pragma once
// The memory window with what tests and fuzzing need beside it: every call the interpreter makes,
// written down in order as readable lines; the boxes and error reports it was shown; hooks that
// act while a box is open or while a run lets events through; and pictures that load by name
// alone, unless the test hands it a loader of its own.

#include "ui/memory/MemoryWindow.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace installer {

class RecordingPlatform : public MemoryWindow {
  public:
    struct Message {
        Bytes text;
        Bytes caption;
        MessageIcon icon = MessageIcon::None;
    };

    // Pictures from addPicture alone.
    RecordingPlatform();
    explicit RecordingPlatform(std::unique_ptr<PictureLoader> pictures);

    // Hooks: what happens while a message box is open or while a run lets events through.
    std::function<void()> whileMessageBoxOpen;
    std::function<void()> whileProcessingEvents;
    // The user closes the window during this call of processSystemEvents; 0 = never.
    int closeAtEventsCall = 0;

    // Pictures that load, each read as a file of `bytes`; every other name fails as a missing or
    // broken file would. Only with the first constructor.
    void addPicture(const Bytes& name, int64_t bytes = 0);
    void removePicture(const Bytes& name);

    // The event loop, counted.
    void deliverTick() override;
    void repaint();
    void userCloses();

    // What happened.
    const std::vector<std::string>& calls() const { return calls_; }
    const std::vector<Message>& messages() const { return messages_; }
    const std::vector<Bytes>& errorReports() const { return errorReports_; }
    int repaints() const { return repaints_; }
    int eventsCalls() const { return eventsCalls_; }
    int ticksDelivered() const { return ticksDelivered_; }
    // How often the delivery released the input held back during a run.
    int inputReleases() const { return inputReleases_; }

    // Platform, written down.
    void setBorderStyle(BorderStyle style) override;
    void setWindowState(WindowState state) override;
    void setWidth(int width) override;
    void setHeight(int height) override;
    void setLeft(int left) override;
    void setTop(int top) override;
    int64_t loadPicture(const Bytes& fileName) override;
    void drawPicture(int x, int y) override;
    ControlId createControl(ControlKind kind, const Bytes& name) override;
    void destroyControl(ControlId control) override;
    void setBounds(ControlId control, int left, int top, int width, int height) override;
    void setVisible(ControlId control, bool visible) override;
    void setText(ControlId control, const Bytes& text) override;

    // Whether every call is written down (calls()); a run that lasts keeps only the state.
    void keepCallRecord(bool keep) { keepCalls_ = keep; }

  protected:
    // The boxes: noted in messages() and errorReports(), answered at once.
    void runMessageBox(const Bytes& text, const Bytes& caption, MessageIcon icon) override;
    void runErrorBox(const Bytes& message) override;
    bool pumpSystemEvents() override;
    void destroyWindow() override;
    void releaseHeldInput() override { ++inputReleases_; }

  private:
    class PictureTable;
    explicit RecordingPlatform(PictureTable* table);

    void record(std::string line) {
        if (keepCalls_)
            calls_.push_back(std::move(line));
    }

    PictureTable* table_ = nullptr; // owned by the memory window, when it is the loader
    bool keepCalls_ = true;
    std::vector<std::string> calls_;
    std::vector<Message> messages_;
    std::vector<Bytes> errorReports_;
    int repaints_ = 0;
    int eventsCalls_ = 0;
    int ticksDelivered_ = 0;
    int inputReleases_ = 0;
};

} // namespace installer
