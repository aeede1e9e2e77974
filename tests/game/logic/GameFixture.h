#pragma once
// A game on the recording platform, with helpers that play it by clicks and timer events.

#include "RecordingPlatform.h"
#include "play/Game.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <utility>

namespace karuvo::testing {

// The centre of the card at a cell, in view pixels.
inline Point PointOf(CellPos cell) {
    return CardTopLeft(cell.column, cell.row) + Point{kCardSize / 2, kCardSize / 2};
}

// Where each card id still on the board lies: its two cells in row-major order.
inline std::map<int, std::pair<CellPos, CellPos>> PairsOnBoard(const Board& board) {
    std::map<int, std::pair<CellPos, CellPos>> pairs;
    std::map<int, int> seen;
    for (std::uint8_t row = 0; row < kBoardCells; ++row) {
        for (std::uint8_t column = 0; column < kBoardCells; ++column) {
            const int id = board.Cell(column, row);
            if (id == kRemovedCard) {
                continue;
            }
            (seen[id]++ == 0 ? pairs[id].first : pairs[id].second) = CellPos{column, row};
        }
    }
    return pairs;
}

class GameFixture : public ::testing::Test {
  protected:
    // Both deals of the start (board and new game) take the generator's fallback of 0.
    void SetUp() override { MakeGame(); }

    void MakeGame() {
        game.reset();
        game = std::make_unique<Game>(window, settings, random, pictures);
        window.log.clear();
    }

    void Click(CellPos cell) { game->OnLButtonDown(PointOf(cell)); }
    void Tick() { game->OnTimer(); }

    // The player on turn turns both cards of a pair still on the board, and the delay runs out.
    void TakePair() {
        const auto pair = PairsOnBoard(game->GetBoard()).begin()->second;
        Click(pair.first);
        Click(pair.second);
        Tick();
    }

    // The player on turn turns two cards of different pairs, and the delay runs out.
    void Miss() {
        const auto pairs = PairsOnBoard(game->GetBoard());
        ASSERT_GE(pairs.size(), 2u);
        Click(pairs.begin()->second.first);
        Click(std::next(pairs.begin())->second.first);
        Tick();
    }

    RecordingWindow window;
    MemorySettings settings;
    ScriptedRandom random;
    FakePictures pictures;
    std::unique_ptr<Game> game;
};

} // namespace karuvo::testing
