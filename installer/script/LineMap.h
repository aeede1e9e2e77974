#pragma once
// Lines and columns of the physical script, 1-based, for every place a message names (the trace's
// commands, the checker's findings): a line ends with its line feed, whatever the run loop's line
// count says after jumps. A few bytes of memory per block of the script instead of a word per
// line: a script of blank lines would otherwise take two bytes of memory per byte for its lines
// alone.

#include "script/ScriptBytes.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace installer {

class LineMap {
  public:
    explicit LineMap(const ScriptBytes& bytes) : bytes_(bytes) {
        int32_t line = 1, lineStart = 1;
        for (int32_t p = 1; p <= bytes.size(); ++p) {
            if ((p - 1) % kBlock == 0)
                blocks_.push_back({line, lineStart});
            if (bytes.at(p) == '\n') {
                ++line;
                lineStart = p + 1;
            }
        }
        blocks_.push_back({line, lineStart});
    }

    std::pair<int32_t, int32_t> lineAndColumn(int32_t position) const {
        if (position < 1)
            return {1, position};
        const auto block =
            std::min(static_cast<size_t>((position - 1) / kBlock), blocks_.size() - 1);
        auto [line, lineStart] = blocks_[block];
        const int32_t end = std::min(position, bytes_.size() + 1);
        for (int32_t p = static_cast<int32_t>(block) * kBlock + 1; p < end; ++p)
            if (bytes_.at(p) == '\n') {
                ++line;
                lineStart = p + 1;
            }
        return {line, position - lineStart + 1};
    }

  private:
    static constexpr int32_t kBlock = 256;
    struct Start {
        int32_t line;      // at the block's first byte
        int32_t lineStart; // of that line
    };
    const ScriptBytes& bytes_;
    std::vector<Start> blocks_;
};

} // namespace installer
