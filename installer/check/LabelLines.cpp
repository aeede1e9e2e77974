// The label lines of a script (see LabelLines.h).

#include "check/LabelLines.h"

#include <bit>

namespace installer {

namespace {
constexpr uint32_t kHashStart = 2166136261u;
constexpr uint32_t kHashFactor = 16777619u;
// The cast keeps bytes from 0x80 up from being sign-extended where char is signed. Both hashAt()
// and hashOf() go through here, since first() must start probing where the constructor did.
uint32_t hashed(uint32_t hash, char byte) {
    return (hash ^ static_cast<unsigned char>(byte)) * kHashFactor;
}
} // namespace

LabelLines::LabelLines(const ScriptBytes& bytes) : bytes_(bytes) {
    // One pass: a script of blank lines has a line start every other byte.
    bytes_.forEachLabelLine([&](int32_t caret, int32_t end, int32_t) {
        // The text lies between the caret and `end`, so `end == caret + 1` is an empty label,
        // which stays out of both tables.
        if (end > caret + 1)
            carets_.push_back(caret);
    });
    const size_t count = carets_.size();
    // Half as many again plus one leaves an empty slot to stop a probe: 4 lines ask for 7 and get
    // 8 slots, none ask for 1 and get 1.
    slots_.assign(std::bit_ceil(count + count / 2 + 1), kEmpty);
    for (const int32_t caret : carets_) {
        size_t slot = hashAt(caret) & (slots_.size() - 1);
        while (slots_[slot] != kEmpty && !sameText(slots_[slot], caret))
            slot = slotAfter(slot);
        if (slots_[slot] == kEmpty)
            slots_[slot] = caret; // a later line of the same text leaves the first in place
    }
}

std::optional<int32_t> LabelLines::first(const Bytes& text) const {
    // No slot is freed after the constructor, so reaching an empty one proves the text absent.
    for (size_t slot = hashOf(text) & (slots_.size() - 1); slots_[slot] != kEmpty;
         slot = slotAfter(slot))
        if (textEquals(slots_[slot], text))
            return slots_[slot];
    return std::nullopt;
}

// `caret` must be one of carets(): the loop has no stop at an empty slot and relies on meeting
// that text.
int32_t LabelLines::firstLike(int32_t caret) const {
    size_t slot = hashAt(caret) & (slots_.size() - 1);
    while (!sameText(slots_[slot], caret))
        slot = slotAfter(slot);
    return slots_[slot];
}

uint32_t LabelLines::hashAt(int32_t caret) const {
    uint32_t hash = kHashStart;
    for (int32_t p = caret + 1, end = bytes_.labelTextEnd(caret); p < end; ++p)
        hash = hashed(hash, bytes_.at(p));
    return hash;
}

uint32_t LabelLines::hashOf(const Bytes& text) {
    uint32_t hash = kHashStart;
    for (const char byte : text)
        hash = hashed(hash, byte);
    return hash;
}

bool LabelLines::sameText(int32_t a, int32_t b) const {
    // The length counts the caret too: a caret at 10 with its text ending before 13 gives 3, and
    // offsets 1 and 2 are compared.
    const int32_t length = bytes_.labelTextEnd(a) - a;
    if (bytes_.labelTextEnd(b) - b != length)
        return false;
    for (int32_t i = 1; i < length; ++i)
        if (bytes_.at(a + i) != bytes_.at(b + i))
            return false;
    return true;
}

bool LabelLines::textEquals(int32_t caret, const Bytes& text) const {
    const int32_t end = bytes_.labelTextEnd(caret);
    if (end - caret - 1 != static_cast<int32_t>(text.size()))
        return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (bytes_.at(caret + 1 + static_cast<int32_t>(i)) != text[i])
            return false;
    return true;
}

} // namespace installer
