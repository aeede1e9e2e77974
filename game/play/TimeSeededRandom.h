#pragma once
// The game's one generator of a run: values 0 to 32767, seeded once.

#include "board/RandomSource.h"

#include <random>

namespace karuvo {

class TimeSeededRandom : public RandomSource {
  public:
    // Seeded from the current time, to the nanosecond.
    TimeSeededRandom();
    // Seeded with a fixed value, for runs that must repeat.
    explicit TimeSeededRandom(unsigned seed);

    int next() override;

  private:
    std::mt19937 engine_;
    std::uniform_int_distribution<int> values_{0, 32767};
};

} // namespace karuvo
