#include "play/TimeSeededRandom.h"

#include <ctime>

namespace karuvo {

TimeSeededRandom::TimeSeededRandom()
    : TimeSeededRandom(static_cast<unsigned>(std::time(nullptr))) {}

TimeSeededRandom::TimeSeededRandom(unsigned seed) : m_engine(seed) {}

int TimeSeededRandom::next() {
    return m_values(m_engine);
}

} // namespace karuvo
