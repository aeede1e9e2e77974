#pragma once
// The game being played: whose turn it is, the scores, the cards turned in this turn, the names,
// the turn delay and the computer opponent, with everything that changes them during play.

#include "board/CBoard.h"
#include "play/ViewPlatform.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>

namespace karuvo {

inline constexpr int TURN_TIMER_ID = 1111;

// A cell position, column first.
struct CellPos {
    std::uint8_t column = 0;
    std::uint8_t row = 0;
    friend bool operator==(const CellPos&, const CellPos&) = default;
};

// What the settings dialog shows and hands back.
struct SettingsValues {
    QString file; // face-sheet file name
    QString name1;
    QString name2;
    bool computer = false;
    int speed = 0; // turn delay in milliseconds
    std::uint8_t level = 2;
};

// The delay actually given to the timer for a stored `m_nSpeed`: the timer cannot run backwards,
// so anything below 0 becomes 0 (resolve at once); every non-negative int is served as it is.
int TimerDelay(int speed);

class CKaruvoView {
  public:
    // Loads names and delay from the store, then starts a new game. `window` and `settings`
    // must outlive the view: the destructor kills a running timer and saves the settings.
    CKaruvoView(ViewWindow& window, SettingsStore& settings, RandomSource& random,
                PictureSource& pictures);
    ~CKaruvoView();
    CKaruvoView(const CKaruvoView&) = delete;
    CKaruvoView& operator=(const CKaruvoView&) = delete;

    // Resets the game state and deals; repaints nothing.
    void NewGame();
    // The New Game command: drops a pending turn, starts a new game and repaints everything.
    void OnNewGame();
    void OnLButtonDown(QPoint point);
    void OnTimer(int id);
    void OnDraw(DrawContext& dc);
    // Turns two cards for the player on turn and starts the turn timer. Needs a pair on the board
    // and no card up: the random picks retry until they hit cards.
    void ComputerMove();

    // What the settings dialog opens with.
    SettingsValues CurrentSettings() const;
    // Takes the values of a settings dialog closed with OK: face sheet (loaded only when its name
    // changed), names, delay rounded down to a multiple of 100, computer flag, level; then
    // repaints the information panel.
    void ApplySettings(const SettingsValues& values);

    const CBoard& Board() const { return m_board; }
    const QString& Name(int player) const { return m_strName[player]; }
    int Score(int player) const { return m_nScore[player]; }
    int Player() const { return m_nPlayer; }
    int Turned() const { return m_nTurned; }
    CellPos Pick(int index) const { return m_pick[index]; }
    bool IsWaiting() const { return m_bWaiting; }
    bool IsComputer() const { return m_bComputer; }
    int Speed() const { return m_nSpeed; }
    QRect InfoRect() const { return m_rcInfo; }

  private:
    void TurnCard(CellPos cell);
    void ResolveTurn();
    void EndGame();
    void PickKnownPair();
    void PickTwoRandomCards();
    CellPos DrawCell();
    void StartTurnTimer();
    void InvalidateCell(CellPos cell);
    void DrawPanelLine(DrawContext& dc, int dy, const QColor& color);
    void FormatScoreLine(int player);

    ViewWindow& m_window;
    SettingsStore& m_settings;

    int m_nSpeed = 2000;
    bool m_bComputer = false;
    QRect m_rcInfo;
    bool m_bWaiting = false;
    // Decimal digits of a score while drawing; room for any byte value.
    char m_szNumber[4] = {};
    QString m_strText;
    std::array<CellPos, 2> m_pick{};
    std::uint8_t m_nPlayer = 0;
    std::array<std::uint8_t, 2> m_nScore{};
    bool m_bShowBacks = true;
    CBoard m_board;
    std::array<QString, 2> m_strName;
    std::uint8_t m_nTurned = 0;
};

} // namespace karuvo
