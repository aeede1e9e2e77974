/*
 * Picks the two cells of a computer move and leaves turning them to the caller. One draw decides
 * between a matching pair and two random cards, and either way cells are then drawn until they hit
 * cards still on the board. An added or reordered draw therefore changes what the same seed plays
 * from there on.
 */
#include "play/ComputerPlayer.h"

#include "play/SettingsRules.h"

namespace karuvo {

ComputerPlayer::ComputerPlayer(const Board& board, RandomSource& random)
    : board_(board), random_(random) {}

void ComputerPlayer::SetLevel(std::uint8_t level) {
    if (level >= kMinLevel && level <= kMaxLevel) {
        level_ = level;
    }
}

bool ComputerPlayer::KnowsPair() {
    // At level 1 the share is 54, so draws from 46 up pass; at level 3 it is 14 and they must
    // reach 86.
    return DrawBelow(random_, 100) >= 100 - KnownPairShare(level_);
}

std::array<CellPos, 2> ComputerPlayer::ChooseCards() {
    return KnowsPair() ? PickKnownPair() : PickTwoRandomCards();
}

// Column first, then row: the order of the draws is part of what a seed repeats.
CellPos ComputerPlayer::DrawCell() {
    CellPos cell;
    cell.column = static_cast<std::uint8_t>(DrawBelow(random_, kBoardCells));
    cell.row = static_cast<std::uint8_t>(DrawBelow(random_, kBoardCells));
    return cell;
}

std::array<CellPos, 2> ComputerPlayer::PickKnownPair() {
    std::array<CellPos, 2> picks{};
    do {
        picks[0] = DrawCell();
    } while (board_.IsGone(picks[0].column, picks[0].row));
    // Column-major scan over the whole board; the last hit is kept (there is only one).
    for (std::uint8_t column = 0; column < kBoardCells; ++column) {
        for (std::uint8_t row = 0; row < kBoardCells; ++row) {
            const CellPos candidate{column, row};
            if (candidate != picks[0] &&
                board_.IsMatch(picks[0].column, picks[0].row, column, row)) {
                picks[1] = candidate;
            }
        }
    }
    return picks;
}

std::array<CellPos, 2> ComputerPlayer::PickTwoRandomCards() {
    for (;;) {
        // Braced initialisers run left to right, so the first cell is drawn whole before the
        // second.
        const std::array<CellPos, 2> picks{DrawCell(), DrawCell()};
        if (!board_.IsGone(picks[0].column, picks[0].row) &&
            !board_.IsGone(picks[1].column, picks[1].row) && picks[0] != picks[1]) {
            return picks;
        }
    }
}

} // namespace karuvo
