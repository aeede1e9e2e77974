#pragma once
// A set of script positions as one bit each, with the rank of a member (how many members lie
// before it) in constant time once frozen: the checker marks what it read and numbers the steps it
// keeps by position, without a word per byte.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace installer {

class PositionSet {
  public:
    explicit PositionSet(size_t positions = 0) : words_((positions + 64) / 64, 0) {}

    void insert(size_t position) { words_[position / 64] |= bit(position); }
    bool contains(size_t position) const {
        return position / 64 < words_.size() && (words_[position / 64] & bit(position)) != 0;
    }

    // Counts the members of each word once no more are added.
    void freeze() {
        before_.resize(words_.size() + 1);
        uint32_t count = 0;
        for (size_t w = 0; w < words_.size(); ++w) {
            before_[w] = count;
            count += static_cast<uint32_t>(std::popcount(words_[w]));
        }
        before_[words_.size()] = count;
    }
    size_t size() const { return before_.empty() ? 0 : before_.back(); }
    // The members before `position`; after freeze().
    size_t rank(size_t position) const {
        const size_t w = position / 64;
        if (w >= words_.size())
            return size();
        const uint64_t below = words_[w] & (bit(position) - 1);
        return before_[w] + static_cast<size_t>(std::popcount(below));
    }
    // The member of rank `index`; after freeze().
    size_t select(size_t index) const {
        size_t low = 0, high = words_.size();
        while (high - low > 1) {
            const size_t middle = (low + high) / 2;
            (before_[middle] <= index ? low : high) = middle;
        }
        uint64_t word = words_[low];
        for (size_t skip = index - before_[low]; skip > 0; --skip)
            word &= word - 1;
        return low * 64 + static_cast<size_t>(std::countr_zero(word));
    }
    // Calls f(position) for every member in increasing order.
    template <class F> void forEach(F&& f) const {
        for (size_t w = 0; w < words_.size(); ++w)
            for (uint64_t word = words_[w]; word != 0; word &= word - 1)
                f(w * 64 + static_cast<size_t>(std::countr_zero(word)));
    }

  private:
    static uint64_t bit(size_t position) { return uint64_t{1} << (position % 64); }

    std::vector<uint64_t> words_;
    std::vector<uint32_t> before_;
};

} // namespace installer
