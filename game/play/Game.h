#pragma once
// The game being played: whose turn it is, the scores, the cards turned in this turn, the names,
// the turn delay and the computer player, with everything that changes them during play.

#include "board/Board.h"
#include "board/DrawContext.h"
#include "board/Geometry.h"
#include "board/Picture.h"
#include "board/RandomSource.h"
#include "play/Announcements.h"
#include "play/ComputerPlayer.h"
#include "play/GameWindow.h"
#include "play/Settings.h"
#include "play/SettingsStore.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace karuvo {

// The delay actually given to the timer for a stored speed: the timer cannot run backwards, so
// anything below 0 becomes 0 (resolve at once); every non-negative int is served as it is.
int TimerDelay(int speed);

// The longest player name the game takes from the store, in characters: a name of many
// megabytes would cost seconds of text layout on every paint and never fit the panel anyway.
inline constexpr std::size_t kMaxStoredNameChars = 256;
// `name` cut after `maxChars` characters (UTF-8 code points), never inside a character.
std::string BoundName(const std::string& name, std::size_t maxChars = kMaxStoredNameChars);

// The players' names until they type their own. The store keeps them as written here whatever
// the language, and the game shows them in the player's language.
inline constexpr std::array<const char*, 2> kDefaultNames{"Hráč 1", "Hráč 2"};

// `pattern` with %1, %2, ... replaced by `arguments` in order of their numbers; a translated
// pattern may put them in another order.
std::string FillIn(std::string_view pattern, std::initializer_list<std::string> arguments);

// Where a key sends the keyboard's focus frame on the board.
enum class FocusMove {
    Left,
    Right,
    Up,
    Down,
    RowStart,     // Home
    RowEnd,       // End
    ColumnTop,    // Page Up
    ColumnBottom, // Page Down
    BoardStart,   // Ctrl+Home
    BoardEnd,     // Ctrl+End
};

// What a card shows, for a reader that cannot see the board.
enum class CardShown { FaceDown, FaceUp, Taken };
struct CardDescription {
    CellPos cell;
    CardShown shown = CardShown::FaceDown;
    int number = 0; // 1 to 32, the number on the face (id + 1); 0 while face down or taken
};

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
    // The keyboard: moves the focus frame, or turns the focused card exactly as a click on it.
    void MoveFocus(FocusMove move);
    void OnTurnFocusedCard();
    // The shell shows the frame while its board has the keyboard focus and hides it otherwise.
    void ShowFocus(bool shown);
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
    // The name as stored; ShownName gives it as the panel shows it, a default name in the
    // player's language.
    const std::string& Name(int player) const { return names_[player]; }
    std::string ShownName(int player) const;
    int Score(int player) const { return scores_[player]; }
    int Player() const { return player_; }
    int Turned() const { return turned_; }
    CellPos Pick(int index) const { return picks_[index]; }
    bool IsWaiting() const { return waiting_; }
    bool IsComputer() const { return computerPlays_; }
    int Speed() const { return speed_; }
    CellPos Focus() const { return focus_; }
    bool IsFocusShown() const { return focusShown_; }
    const Rect& InfoRect() const { return infoRect_; }
    CardDescription DescribeCard(CellPos cell) const;
    // What a screen reader calls a card, in the game's language: its place and what it shows
    // ("row 3, column 5, face down"). Both shells name their cards with it.
    std::string CardName(CellPos cell) const;
    // What a screen reader calls the board as a whole.
    std::string BoardName() const;
    // The panel's three lines as one text, a line apart.
    std::string PanelText() const;
    // The panel's three lines as drawn: both scores and the player on turn.
    std::array<std::string, 3> PanelLines() const;
    // What a screen reader says when asked for the state: the score, whose turn it is, the pairs
    // left and the cards face up.
    std::string DescribeState() const;
    // Says the state through the window (the key and menu item that read it out).
    void OnReadState();
    // What the game has said lately, in order: every card turned (by a key, a click, a reader's
    // press or the computer) with its face and place, a pair or a miss with whoever plays next,
    // the edge of the board, the state asked for. Each is also handed to GameWindow::announce as
    // it is said, and the shells give a reader the text from its slot here.
    const Announcements& Said() const { return announcements_; }

  private:
    // What a stored value was when the game started, so that an unchanged one is not rewritten.
    template <typename T> struct Loaded {
        bool present = false;
        T value{};
    };
    void LoadSettings();
    void SaveSettings();
    void ChooseCell(CellPos cell);
    void SetFocus(CellPos cell);
    bool IsFaceUp(CellPos cell) const;
    void TurnCard(CellPos cell);
    // What a screen reader hears: a card turned by another hand than the keyboard's, a pair
    // taken, the score, the player on turn.
    std::string CardText(CellPos cell) const;
    std::string ScoreText() const;
    std::string TurnText() const;
    void AnnounceTurnedCard(CellPos cell);
    // Keeps `text` among what was said and hands it to the window.
    void Say(std::string text);
    void ResolveTurn();
    void EndGame();
    void StartTurnTimer();
    void InvalidateCell(CellPos cell);
    // A panel line: a player's name with the texts before and after it.
    struct PanelLine {
        std::string before;
        std::string name;
        std::string after;
        std::string whole() const { return before + name + after; }
    };
    std::array<PanelLine, 3> PanelParts() const;
    void DrawPanelLine(DrawContext& dc, int dy, Color color, const PanelLine& line) const;
    void DrawFocusFrame(DrawContext& dc) const;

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
    CellPos focus_{};
    bool focusShown_ = false;
    Announcements announcements_;
    std::array<Loaded<std::string>, 2> loadedNames_;
    Loaded<int> loadedSpeed_;
};

} // namespace karuvo
