#pragma once
// Stands where the interpreter stands: counts what the window delivers and lets a test decide
// what a tick or a repaint does.

#include "window/Platform.h"

#include <functional>
#include <vector>

namespace installer::test {

class FakeInterpreter : public WindowEvents {
  public:
    void onTick() override {
        ++ticks;
        if (whenTicked)
            whenTicked();
    }
    void onPaint() override {
        ++paints;
        if (whenPainted)
            whenPainted();
    }
    void onClick(ControlId control) override {
        clicks.push_back(control);
        clicksInsideTick.push_back(insideTick);
    }

    int ticks = 0;
    int paints = 0;
    std::vector<ControlId> clicks;
    std::vector<bool> clicksInsideTick;
    bool insideTick = false; // a test's whenTicked sets it around the work it does
    std::function<void()> whenTicked;
    std::function<void()> whenPainted;
};

} // namespace installer::test
