#pragma once
// Lines and columns of the physical script, 1-based, for messages an editor can follow: a line
// ends with its line feed, whatever the run loop's line count says after jumps.

#include "script/ScriptText.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace installer {

class LineIndex {
  public:
    // A script not loaded yet is one empty line.
    LineIndex() : starts_{1} {}
    explicit LineIndex(const ScriptText& text) : LineIndex() {
        for (int32_t p = 1; p <= text.size(); ++p)
            if (text.at(p) == '\n')
                starts_.push_back(p + 1);
    }

    std::pair<int32_t, int32_t> lineAndColumn(int32_t position) const {
        const auto after = std::upper_bound(starts_.begin(), starts_.end(), position);
        const auto line = static_cast<int32_t>(after - starts_.begin());
        return {line, position - *(after - 1) + 1};
    }

  private:
    std::vector<int32_t> starts_; // of each line
};

} // namespace installer
