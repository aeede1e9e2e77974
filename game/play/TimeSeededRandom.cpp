#include "play/TimeSeededRandom.h"

#include <chrono>
#include <cstdint>
#include <random>

namespace karuvo {

namespace {

// The clock in nanoseconds, both halves of it: two games started within the same second must not
// deal the same board.
std::mt19937 ClockSeededEngine() {
    const auto ticks = static_cast<std::uint64_t>(
        std::chrono::system_clock::now().time_since_epoch() / std::chrono::nanoseconds(1));
    std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
    return std::mt19937(seed);
}

} // namespace

TimeSeededRandom::TimeSeededRandom() : engine_(ClockSeededEngine()) {}

TimeSeededRandom::TimeSeededRandom(unsigned seed) : engine_(seed) {}

int TimeSeededRandom::next() {
    return values_(engine_);
}

} // namespace karuvo
