#pragma once
// The game being played: whose turn it is, the scores, the cards turned in this turn, the names,
// the turn delay and the computer player, with everything that changes them during play.

#include "board/Board.h"
#include "board/DrawContext.h"
#include "board/Geometry.h"
#include "board/Picture.h"
#include "board/RandomSource.h"
#include "play/ComputerPlayer.h"
#include "play/GameWindow.h"
#include "play/Settings.h"
#include "play/SettingsStore.h"

#include <array>
#include <cstdint>
#include <string>

namespace karuvo {

// The delay actually given to the timer for a stored speed: the timer cannot run backwards, so
// anything below 0 becomes 0 (resolve at once); every non-negative int is served as it is.
int TimerDelay(int speed);

class Game {
  public:
    // Loads names and delay from the store, then starts a new game. `window` and `settings`
    // must outlive the game: the destructor stops a running turn timer and saves the settings.
    Game(GameWindow& window, SettingsStore& settings, RandomSource& random,
         PictureSource& pictures);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Resets the game state and deals; repaints nothing.
    void NewGame();
    // The New Game command: drops a pending turn, starts a new game and repaints everything.
    void OnNewGame();
    void OnLButtonDown(Point point);
    // The turn timer ran out: scores a pair or passes the turn.
    void OnTimer();
    void OnDraw(DrawContext& dc) const;
    // Turns two cards for the player on turn and starts the turn timer.
    void ComputerMove();

    // What the settings dialog opens with.
    Settings CurrentSettings() const;
    // Takes the values of a settings dialog closed with OK: face sheet (loaded only when its name
    // changed), names, delay rounded down to a multiple of 100, computer flag, level; then
    // repaints the information panel.
    void ApplySettings(const Settings& settings);

    const Board& GetBoard() const { return board_; }
    const ComputerPlayer& GetComputer() const { return computer_; }
    const std::string& Name(int player) const { return names_[player]; }
    int Score(int player) const { return scores_[player]; }
    int Player() const { return player_; }
    int Turned() const { return turned_; }
    CellPos Pick(int index) const { return picks_[index]; }
    bool IsWaiting() const { return waiting_; }
    bool IsComputer() const { return computerPlays_; }
    int Speed() const { return speed_; }

  private:
    void TurnCard(CellPos cell);
    void ResolveTurn();
    void EndGame();
    void StartTurnTimer();
    void InvalidateCell(CellPos cell);
    void DrawPanelLine(DrawContext& dc, int dy, Color color, const std::string& text) const;
    std::string ScoreLine(int player) const;

    GameWindow& window_;
    SettingsStore& settings_;

    int speed_ = 2000;
    bool computerPlays_ = false;
    Rect infoRect_;
    bool waiting_ = false;
    std::array<CellPos, 2> picks_{};
    std::uint8_t player_ = 0;
    std::array<std::uint8_t, 2> scores_{};
    bool showBacks_ = true;
    Board board_;
    ComputerPlayer computer_;
    std::array<std::string, 2> names_;
    std::uint8_t turned_ = 0;
};

} // namespace karuvo
