#pragma once
// Stands where the interpreter stands: counts what the window delivers and lets a test decide
// what a tick or a repaint does.

#include "ui/Platform.h"

#include <functional>
#include <vector>

namespace installer::test {

class FakeForm : public FormEvents {
  public:
    void hodinyTimer() override {
        ++ticks;
        if (onTick)
            onTick();
    }
    void FormPaint() override {
        ++paints;
        if (onPaint)
            onPaint();
    }
    void ButtonClickExecute(ComponentId action) override {
        clicks.push_back(action);
        clicksInsideTick.push_back(insideTick);
    }

    int ticks = 0;
    int paints = 0;
    std::vector<ComponentId> clicks;
    std::vector<bool> clicksInsideTick;
    bool insideTick = false; // a test's onTick sets it around the work it does
    std::function<void()> onTick;
    std::function<void()> onPaint;
};

} // namespace installer::test
