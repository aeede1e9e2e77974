#pragma once
// Any byte of a loaded script in constant time: the script's blocks are all full but the last, so
// a table of them finds the block of a position by division. ScriptText::at is quick only near the
// position read before, and the checker looks back at names and labels anywhere in the script.

#include "script/ScriptText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace installer {

class ScriptBytes {
  public:
    explicit ScriptBytes(const ScriptText& text) : size_(text.size()) {
        for (const ScriptBlock* block = &text.firstBlock(); block; block = block->next.get())
            blocks_.push_back(block->data.data());
    }

    int32_t size() const { return size_; }
    // The byte at `position`, 1 <= position <= size().
    char at(int32_t position) const {
        const auto offset = static_cast<size_t>(position - 1);
        return blocks_[offset / ScriptBlock::kSize][offset % ScriptBlock::kSize];
    }
    // The first position at or after `from` that holds `byte`; size() + 1 for none. Scans a block
    // at a time: the checker looks for line feeds over the whole script more than once.
    int32_t find(char byte, int32_t from) const {
        for (auto offset = static_cast<size_t>(std::max(from, 1) - 1);
             offset < static_cast<size_t>(size_);) {
            constexpr auto kBlock = static_cast<size_t>(ScriptBlock::kSize);
            const size_t inBlock = offset % kBlock;
            const size_t length = std::min(kBlock - inBlock, static_cast<size_t>(size_) - offset);
            const char* block = blocks_[offset / kBlock];
            if (const void* found = std::memchr(block + inBlock, byte, length))
                return static_cast<int32_t>(offset +
                                            static_cast<size_t>(static_cast<const char*>(found) -
                                                                (block + inBlock))) +
                       1;
            offset += length;
        }
        return size_ + 1;
    }
    // The byte at `position`, or 0 outside the script.
    char atOrNothing(int32_t position) const {
        return position >= 1 && position <= size_ ? at(position) : '\0';
    }

  private:
    std::vector<const char*> blocks_;
    int32_t size_;
};

} // namespace installer
