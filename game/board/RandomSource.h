#pragma once
// The one pseudo-random generator of a run, shared by the shuffle and the computer player.

namespace karuvo {

// Non-negative values (0 to 32767 in the real program), seeded once; tests script them.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    virtual int next() = 0;
};

// The generator's next value mod `bound`. Unsigned, so that a generator breaking its promise of
// non-negative values still yields a valid index; for the values it promises this is the
// ordinary remainder.
inline int DrawBelow(RandomSource& random, int bound) {
    return static_cast<int>(static_cast<unsigned>(random.next()) % static_cast<unsigned>(bound));
}

} // namespace karuvo
