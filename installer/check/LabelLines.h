#pragma once
// The label lines of a script with a text, wherever they lie: which is the first of each text
// (the one the run's search would find, were it not limited to the script's start), and all of
// them in script order.
//
// Built in one pass in script order: the first line of a text takes its slot in an open-addressed
// table of carets, and a later line of the same text finds it taken. Nothing is sorted and no text
// is copied: a slot holds a caret, and texts are hashed and compared in the script's bytes.

#include "Basics.h"
#include "script/ScriptBytes.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace installer {

class LabelLines {
  public:
    explicit LabelLines(const ScriptBytes& bytes);

    // The carets of the label lines with a text, in script order.
    const std::vector<int32_t>& carets() const { return carets_; }
    // The caret of the first label line of that text, wherever it lies.
    std::optional<int32_t> first(const Bytes& text) const;
    // The caret of the first label line with the text of the one at `caret` (itself if it is).
    int32_t firstLike(int32_t caret) const;

  private:
    static constexpr int32_t kEmpty = 0; // no caret is 0: positions count from 1
    uint32_t hashAt(int32_t caret) const;
    static uint32_t hashOf(const Bytes& text);
    bool sameText(int32_t a, int32_t b) const;
    bool textEquals(int32_t caret, const Bytes& text) const;
    size_t slotAfter(size_t slot) const { return (slot + 1) & (slots_.size() - 1); }

    const ScriptBytes& bytes_;
    std::vector<int32_t> carets_;
    std::vector<int32_t> slots_; // a power of two of them, at most two thirds full
};

} // namespace installer
