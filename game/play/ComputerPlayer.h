#pragma once
// The computer opponent: at its level it either knows a pair or turns two random cards.

#include "board/Board.h"
#include "board/RandomSource.h"

#include <array>
#include <cstdint>

namespace karuvo {

// In how many of 100 moves the computer at `level` plays a pair it knows: level 1 most often.
constexpr int KnownPairShare(int level) {
    return 74 - 20 * level;
}

class ComputerPlayer {
  public:
    // Draws from the generator the board was shuffled with, so that a run repeats from its seed.
    ComputerPlayer(const Board& board, RandomSource& random);

    std::uint8_t Level() const { return level_; }
    // Takes only 1, 2 or 3; anything else keeps the level as it is.
    void SetLevel(std::uint8_t level);
    // One chance test: one draw from the generator.
    bool KnowsPair();
    // The two cards of a move: the chance test, then a known pair or two random cards. Needs a
    // pair on the board: the random picks retry until they hit cards.
    std::array<CellPos, 2> ChooseCards();

  private:
    CellPos DrawCell();
    std::array<CellPos, 2> PickKnownPair();
    std::array<CellPos, 2> PickTwoRandomCards();

    const Board& board_;
    RandomSource& random_;
    std::uint8_t level_ = 2;
};

} // namespace karuvo
