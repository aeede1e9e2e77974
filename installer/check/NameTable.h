#pragma once
// The names a script uses, each kept once and known by a number: a name written in the script is
// kept as its place there, a name the checker derives (a component name, folded) as its own bytes.
// Scripts that declare a new variable on every line hold millions of names; a table of numbers
// over the script's own bytes keeps them in a few bytes each.

#include "Basics.h"
#include "script/ScriptBytes.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace installer {

class NameTable {
  public:
    explicit NameTable(const ScriptBytes& bytes) : bytes_(bytes), slots_(1024, 0) {}

    // The number of `name`; `begin` is where the script holds the same bytes, 0 when it does not.
    uint32_t find(const Bytes& name, int32_t begin);

  private:
    struct Text {
        uint32_t begin;  // in the script, or in arena_ when inArena
        uint32_t length; // the top bit: inArena
    };
    static constexpr uint32_t kInArena = 1u << 31;

    static uint64_t hashOf(const Bytes& name);
    uint64_t hashOf(const Text& text) const;
    bool equals(const Text& text, const Bytes& name) const;
    char byteOf(const Text& text, uint32_t offset) const {
        return (text.length & kInArena) ? arena_[text.begin + offset]
                                        : bytes_.at(static_cast<int32_t>(text.begin + offset));
    }
    void grow();

    const ScriptBytes& bytes_;
    std::deque<Text> texts_;
    std::deque<char> arena_;
    std::vector<uint32_t> slots_; // a text's number plus one; 0: empty
};

} // namespace installer
