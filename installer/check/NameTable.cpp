/*
 * Gives each distinct name a number, counting from 0 in the order find() first meets them. find()
 * hashes the name, probes slots_ from there and compares bytes through byteOf(), which reads the
 * script or arena_. Both forms of hashOf() must agree, as grow() places by the stored text what
 * find() later looks up by the caller's bytes.
 */
#include "check/NameTable.h"

namespace installer {

namespace {
constexpr uint64_t kOffset = 14695981039346656037ull;
constexpr uint64_t kPrime = 1099511628211ull;
} // namespace

uint64_t NameTable::hashOf(const Bytes& name) {
    uint64_t hash = kOffset;
    for (const char ch : name)
        hash = (hash ^ static_cast<uint8_t>(ch)) * kPrime;
    return hash;
}

uint64_t NameTable::hashOf(const Text& text) const {
    uint64_t hash = kOffset;
    const uint32_t length = text.length & ~kInArena;
    for (uint32_t i = 0; i < length; ++i)
        hash = (hash ^ static_cast<uint8_t>(byteOf(text, i))) * kPrime;
    return hash;
}

bool NameTable::equals(const Text& text, const Bytes& name) const {
    if ((text.length & ~kInArena) != name.size())
        return false;
    for (uint32_t i = 0; i < name.size(); ++i)
        if (byteOf(text, i) != name[i])
            return false;
    return true;
}

uint32_t NameTable::find(const Bytes& name, int32_t begin) {
    const size_t mask = slots_.size() - 1;
    size_t slot = hashOf(name) & mask;
    for (; slots_[slot] != 0; slot = (slot + 1) & mask)
        if (equals(texts_[slots_[slot] - 1], name))
            return slots_[slot] - 1;
    const auto id = static_cast<uint32_t>(texts_.size());
    const auto length = static_cast<uint32_t>(name.size());
    // Script positions count from 1, so 0 is free to mean that the bytes must be copied into
    // arena_.
    if (begin > 0) {
        texts_.push_back(Text{static_cast<uint32_t>(begin), length});
    } else {
        texts_.push_back(Text{static_cast<uint32_t>(arena_.size()), length | kInArena});
        arena_.insert(arena_.end(), name.begin(), name.end());
    }
    slots_[slot] = id + 1;
    // Growing past three quarters keeps empty slots to end a probe: 1024 slots double at the 769th
    // name.
    if (texts_.size() * 4 > slots_.size() * 3)
        grow();
    return id;
}

void NameTable::grow() {
    std::vector<uint32_t> slots(slots_.size() * 2, 0);
    const size_t mask = slots.size() - 1;
    // Stored texts all differ, so placing them again needs no comparison.
    for (uint32_t id = 0; id < texts_.size(); ++id) {
        size_t slot = hashOf(texts_[id]) & mask;
        while (slots[slot] != 0)
            slot = (slot + 1) & mask;
        slots[slot] = id + 1;
    }
    slots_ = std::move(slots);
}

} // namespace installer
