#pragma once
// A view on the recording platform, with helpers that play it by clicks and timer events.

#include "RecordingPlatform.h"
#include "play/CKaruvoView.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <utility>

namespace karuvo::testing {

// The centre of the card at a cell, in view pixels.
inline QPoint PointOf(CellPos cell) {
    return CardTopLeft(cell.column, cell.row) + QPoint(kCardSize / 2, kCardSize / 2);
}

// Where each card id still on the board lies: its two cells in row-major order.
inline std::map<int, std::pair<CellPos, CellPos>> PairsOnBoard(const CBoard& board) {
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
    void SetUp() override { MakeView(); }

    void MakeView() {
        view.reset();
        view = std::make_unique<CKaruvoView>(window, settings, random, pictures);
        window.log.clear();
    }

    void Click(CellPos cell) { view->OnLButtonDown(PointOf(cell)); }
    void Tick() { view->OnTimer(TURN_TIMER_ID); }

    // The player on turn turns both cards of a pair still on the board, and the delay runs out.
    void TakePair() {
        const auto pair = PairsOnBoard(view->Board()).begin()->second;
        Click(pair.first);
        Click(pair.second);
        Tick();
    }

    // The player on turn turns two cards of different pairs, and the delay runs out.
    void Miss() {
        const auto pairs = PairsOnBoard(view->Board());
        ASSERT_GE(pairs.size(), 2u);
        Click(pairs.begin()->second.first);
        Click(std::next(pairs.begin())->second.first);
        Tick();
    }

    RecordingWindow window;
    MemorySettings settings;
    ScriptedRandom random;
    FakePictures pictures;
    std::unique_ptr<CKaruvoView> view;
};

} // namespace karuvo::testing
