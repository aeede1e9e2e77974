#pragma once
// Any byte of a loaded script in constant time: the script's blocks are all full but the last, so
// a table of them finds the block of a position by division. ScriptText::at is quick only near the
// position read before, and the checker looks back at names and labels anywhere in the script.

#include "script/ScriptText.h"

#include <algorithm>
#include <cstdint>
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
    // Calls f(start) for the start of every line after a line feed, in order; f returns the
    // position from which to look for the next line feed (start, or further to skip bytes). Reads
    // each block as an array: the checker looks for label lines over the whole script more than
    // once, and a script of blank lines has a line feed every other byte.
    template <class F> void forEachLineStart(F&& f) const {
        constexpr auto kBlock = static_cast<size_t>(ScriptBlock::kSize);
        const auto size = static_cast<size_t>(size_);
        size_t offset = 0; // of the byte to look at next
        while (offset < size) {
            const char* block = blocks_[offset / kBlock];
            const size_t blockStart = offset - offset % kBlock;
            const size_t blockEnd = std::min(blockStart + kBlock, size);
            while (offset < blockEnd && block[offset - blockStart] != '\n')
                ++offset;
            if (offset == blockEnd)
                continue;
            const auto start = static_cast<int32_t>(offset) + 2; // the byte after the line feed
            if (start > size_)
                return;
            offset = static_cast<size_t>(std::max(f(start), start)) - 1;
        }
    }
    // The byte at `position`, or 0 outside the script.
    char atOrNothing(int32_t position) const {
        return position >= 1 && position <= size_ ? at(position) : '\0';
    }

    // A label line is '^' at a line's start, its text up to the carriage return. Where the text
    // of the label line at `caret` ends (its carriage return, or just past the script's end).
    int32_t labelTextEnd(int32_t caret) const {
        int32_t end = caret + 1;
        while (end <= size_ && at(end) != '\r')
            ++end;
        return end;
    }
    Bytes labelText(int32_t caret) const {
        Bytes text;
        for (int32_t p = caret + 1, end = labelTextEnd(caret); p < end; ++p)
            text.push_back(at(p));
        return text;
    }
    // Calls f(caret, text end, target) for every label line, wherever it lies, in script order;
    // the target, where a jump to it goes on, is after the carriage return and the line feed.
    template <class F> void forEachLabelLine(F&& f) const {
        forEachLineStart([&](int32_t start) {
            if (at(start) != '^')
                return start;
            const int32_t end = labelTextEnd(start);
            f(start, end, end + 2);
            return end;
        });
    }

  private:
    std::vector<const char*> blocks_;
    int32_t size_;
};

} // namespace installer
