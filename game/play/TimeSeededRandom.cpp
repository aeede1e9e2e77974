#include "play/TimeSeededRandom.h"

#include <ctime>

namespace karuvo {

TimeSeededRandom::TimeSeededRandom()
    : TimeSeededRandom(static_cast<unsigned>(std::time(nullptr))) {}

TimeSeededRandom::TimeSeededRandom(unsigned seed) : engine_(seed) {}

int TimeSeededRandom::next() {
    return values_(engine_);
}

} // namespace karuvo
