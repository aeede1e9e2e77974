/*
 * Runs a turn from the chosen card to its result. Clicks and keys meet in ChooseCell, which turns
 * up to two cards; the second starts the delay, and OnTimer then scores the pair or passes the
 * turn. A computer move enters at the same delay with both cards already chosen, so its turns
 * resolve along the same path. The waiting flag is set while the delay runs and blocks further
 * choices, and the count of turned cards tells drawing and descriptions which picks are valid.
 * Changes only mark areas for repainting, while spoken text is recorded and handed to the window
 * at once.
 */
#include "play/Game.h"

#include <algorithm>
#include <limits>

namespace karuvo {

namespace {

// These names are the keys of the stored values: after a rename, values saved earlier would no
// longer be found and the defaults would be used.
constexpr const char* kSection = "Game";
constexpr const char* kName1Entry = "Name1";
constexpr const char* kName2Entry = "Name2";
constexpr const char* kSpeedEntry = "Speed";
constexpr int kDefaultSpeed = 2000;
const Rect kInfoRect(548, 20, 200, 200);

// A click coordinate in view pixels as a cell coordinate: the margin before the board counts as
// cell 0 (integer division truncates toward zero). Anything that does not fit a byte is taken as
// off the board rather than wrapping round onto it.
std::uint8_t CellCoordinate(int pixels) {
    const int cell = (pixels - kBoardMargin) / kCardPitch;
    if (cell < 0 || cell > std::numeric_limits<std::uint8_t>::max()) {
        return std::numeric_limits<std::uint8_t>::max();
    }
    return static_cast<std::uint8_t>(cell);
}

// The focus frame: a dark outline with a bright band inside it, so that it shows on the card
// back, on any face and on the empty board alike.
constexpr Color kFocusOuter{0, 0, 0};
constexpr Color kFocusInner{255, 200, 0};
constexpr int kFocusOuterWidth = 4;
constexpr int kFocusInnerWidth = 2;

// Takes an int so that one step left of column 0 arrives as -1 and becomes 0; in a byte it would
// have wrapped to 255 and been clamped to the far edge.
std::uint8_t Clamped(int cell) {
    return static_cast<std::uint8_t>(std::clamp(cell, 0, kBoardCells - 1));
}

// A move past the edge gives back the same cell, which is how MoveFocus recognises the edge. Home
// in column 0 counts as such a move too.
CellPos MovedFocus(CellPos from, FocusMove move) {
    constexpr int last = kBoardCells - 1;
    const int column = from.column;
    const int row = from.row;
    switch (move) {
    case FocusMove::Left:
        return {Clamped(column - 1), from.row};
    case FocusMove::Right:
        return {Clamped(column + 1), from.row};
    case FocusMove::Up:
        return {from.column, Clamped(row - 1)};
    case FocusMove::Down:
        return {from.column, Clamped(row + 1)};
    case FocusMove::RowStart:
        return {0, from.row};
    case FocusMove::RowEnd:
        return {last, from.row};
    case FocusMove::ColumnTop:
        return {from.column, 0};
    case FocusMove::ColumnBottom:
        return {from.column, last};
    case FocusMove::BoardStart:
        return {0, 0};
    case FocusMove::BoardEnd:
        return {last, last};
    }
    return from;
}

bool IsContinuationByte(char byte) {
    // UTF-8 continuation bytes have the top bits 10. In "č", stored as C4 8D, the mask turns 8D
    // into 80, a continuation, but C4 into C0, the start of a character.
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

int TimerDelay(int speed) {
    return std::max(speed, 0);
}

// Works in a single pass and never rescans inserted text, so a player name that contains "%2"
// stays as typed. A number without an argument is copied unchanged, and only one digit is read:
// "%10" is argument 1 followed by a 0.
std::string FillIn(std::string_view pattern, std::initializer_list<std::string> arguments) {
    std::string filled;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const bool numbered = pattern[i] == '%' && i + 1 < pattern.size() &&
                              pattern[i + 1] >= '1' && pattern[i + 1] <= '9';
        const std::size_t index = numbered ? static_cast<std::size_t>(pattern[i + 1] - '1') : 0;
        if (numbered && index < arguments.size()) {
            filled += *(arguments.begin() + index);
            ++i;
        } else {
            filled += pattern[i];
        }
    }
    return filled;
}

std::string BoundName(const std::string& name, std::size_t maxChars) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (IsContinuationByte(name[i])) {
            continue;
        }
        // The cut falls at the start of the first character too many. "Hráč 1" with a limit of 3
        // stops at byte 4, where "č" begins, and keeps "Hrá".
        if (chars == maxChars) {
            return name.substr(0, i);
        }
        ++chars;
    }
    return name;
}

// The computer keeps a reference to the board, so board_ has to stay declared before computer_ in
// the class. The computer flag starts off in each game object, because only names and delay are
// stored.
Game::Game(GameWindow& window, SettingsStore& settings, RandomSource& random,
           PictureSource& pictures)
    : window_(window), settings_(settings), board_(random, pictures, window),
      computer_(board_, random) {
    LoadSettings();
    infoRect_ = kInfoRect;
    computerPlays_ = false;
    NewGame();
}

Game::~Game() {
    if (waiting_) {
        window_.stopTurnTimer();
    }
    SaveSettings();
}

void Game::LoadSettings() {
    const char* entries[] = {kName1Entry, kName2Entry};
    for (std::size_t i = 0; i < 2; ++i) {
        names_[i] = BoundName(settings_.readString(kSection, entries[i], kDefaultNames[i]));
        // The value remembered is the shortened name, so a stored name over the limit does not
        // count as changed and keeps its full length in the store.
        loadedNames_[i] = {settings_.contains(kSection, entries[i]), names_[i]};
    }
    speed_ = settings_.readInt(kSection, kSpeedEntry, kDefaultSpeed);
    loadedSpeed_ = {settings_.contains(kSection, kSpeedEntry), speed_};
}

// A value missing from the store is written as the game has it; one that is there and that the
// player did not change is left alone, so the store keeps it exactly as it was written (with its
// own spelling, or bytes we could not read as text).
void Game::SaveSettings() {
    const char* entries[] = {kName1Entry, kName2Entry};
    for (std::size_t i = 0; i < 2; ++i) {
        if (!loadedNames_[i].present || loadedNames_[i].value != names_[i]) {
            settings_.writeString(kSection, entries[i], names_[i]);
        }
    }
    if (!loadedSpeed_.present || loadedSpeed_.value != speed_) {
        settings_.writeInt(kSection, kSpeedEntry, speed_);
    }
}

// Does not touch the timer: a caller must have stopped a running one, since clearing waiting_ here
// loses the only record of it. The keyboard focus stays where it was.
void Game::NewGame() {
    showBacks_ = true;
    player_ = 0;
    scores_ = {0, 0};
    turned_ = 0;
    picks_ = {};
    waiting_ = false;
    board_.Deal();
}

void Game::OnNewGame() {
    // Has to come before NewGame, which clears the flag tested here.
    if (waiting_) {
        window_.stopTurnTimer();
    }
    NewGame();
    window_.invalidateAll();
}

void Game::OnLButtonDown(Point point) {
    ChooseCell({CellCoordinate(point.x), CellCoordinate(point.y)});
}

void Game::OnTurnFocusedCard() {
    ShowFocus(true);
    ChooseCell(focus_);
}

// A click and the keyboard choose a card alike: ignored while waiting or on a taken cell. A card
// that turns is said however it was chosen, so a player hears the face of every card once.
void Game::ChooseCell(CellPos cell) {
    if (waiting_) {
        return;
    }
    if (board_.IsGone(cell.column, cell.row)) {
        return;
    }
    // Choosing the card that is already up leaves turned_ at 1, so comparing the count keeps that
    // card from being announced a second time.
    const int turnedBefore = turned_;
    TurnCard(cell);
    if (turned_ != turnedBefore) {
        AnnounceTurnedCard(cell);
    }
}

// A key that cannot move the focus further is told, so a player never waits for a card to be read
// that does not come.
void Game::MoveFocus(FocusMove move) {
    // Comes first so that a key brings the frame into view even when the focus cannot move.
    ShowFocus(true);
    const CellPos moved = MovedFocus(focus_, move);
    if (moved == focus_) {
        Say(window_.translate("Okraj hrací plochy."));
        return;
    }
    SetFocus(moved);
}

void Game::SetFocus(CellPos cell) {
    if (cell == focus_) {
        return;
    }
    // Both cells need repainting: the old one to erase the frame, the new one to show it.
    InvalidateCell(focus_);
    focus_ = cell;
    InvalidateCell(focus_);
}

void Game::ShowFocus(bool shown) {
    if (shown == focusShown_) {
        return;
    }
    focusShown_ = shown;
    InvalidateCell(focus_);
}

// Expects turned_ to be 0 or 1; ChooseCell guarantees this by refusing cells while a turn waits
// for its timer.
void Game::TurnCard(CellPos cell) {
    if (turned_ == 0) {
        picks_[0] = cell;
        turned_ = 1;
        InvalidateCell(cell);
        return;
    }
    picks_[1] = cell;
    // The same card twice is no second pick: turned_ stays 1, no timer starts, and the player can
    // still choose another card.
    if (cell == picks_[0]) {
        return;
    }
    turned_ = 2;
    InvalidateCell(cell);
    StartTurnTimer();
}

// The timer is stopped first, so that each delay resolves one turn even if the window's timer
// would fire again.
void Game::OnTimer() {
    window_.stopTurnTimer();
    // Both fields are reset before the turn is resolved, because ResolveTurn may start a computer
    // move that sets them again; resetting them afterwards would leave its timer running with no
    // cards up. The picks stay, as ResolveTurn reads them.
    waiting_ = false;
    turned_ = 0;
    ResolveTurn();
}

void Game::ResolveTurn() {
    const CellPos first = picks_[0];
    const CellPos second = picks_[1];
    if (board_.IsMatch(first.column, first.row, second.column, second.row)) {
        ++scores_[player_];
        // Read while the card is still on the board. Ids count from 0, so id 0 is announced as
        // card 1.
        const int number = board_.Cell(first.column, first.row) + 1;
        board_.RemoveCard(first.column, first.row);
        board_.RemoveCard(second.column, second.row);
        const std::string taken = FillIn(window_.translate("%1 bere pár, karta %2."),
                                         {ShownName(player_), std::to_string(number)});
        Say(taken + " " + ScoreText() + " " + TurnText());
        // The last pair ends the game before the computer can be asked to move; its search for
        // cards would never finish on an empty board.
        if (scores_[0] + scores_[1] == kPairs) {
            EndGame();
            return;
        }
    } else {
        // Built before the player changes, so that it names whoever missed, while TurnText below
        // names the next player.
        const std::string missed = FillIn(
            window_.translate("%1 nenachází pár, karty se otáčejí zpět."), {ShownName(player_)});
        player_ = static_cast<std::uint8_t>((player_ + 1) % 2);
        Say(missed + " " + TurnText());
    }
    InvalidateCell(first);
    InvalidateCell(second);
    window_.invalidateRect(infoRect_);
    // The computer always plays as player 1. A pair leaves player_ unchanged, so after a hit it
    // moves again, one timer delay per move, until it misses or the game ends.
    if (player_ == 1 && computerPlays_) {
        ComputerMove();
    }
}

// The result text is put together before NewGame sets the scores back to zero. A draw replaces the
// whole text, including the winner's prefix.
void Game::EndGame() {
    std::string result = window_.translate("Vítězí ");
    if (scores_[0] > scores_[1]) {
        result += ShownName(0);
    } else if (scores_[0] < scores_[1]) {
        result += ShownName(1);
    } else {
        result = window_.translate("Remíza!");
    }
    // The emptied board and the final scores show behind the dialog.
    window_.invalidateAll();
    window_.showResultDialog(result);
    NewGame();
    window_.invalidateAll();
}

// Both cards go up at once without passing through ChooseCell, so this method marks them for
// repainting and announces them itself. Needs a pair on the board and no turn pending.
void Game::ComputerMove() {
    picks_ = computer_.ChooseCards();
    turned_ = 2;
    InvalidateCell(picks_[0]);
    InvalidateCell(picks_[1]);
    AnnounceTurnedCard(picks_[0]);
    AnnounceTurnedCard(picks_[1]);
    StartTurnTimer();
}

// From here until OnTimer or a new game, waiting_ makes ChooseCell ignore clicks and keys. A
// changed delay takes effect the next time this runs.
void Game::StartTurnTimer() {
    window_.startTurnTimer(TimerDelay(speed_));
    waiting_ = true;
}

void Game::InvalidateCell(CellPos cell) {
    window_.invalidateRect(CellRepaintRect(cell.column, cell.row));
}

// Names go out as shown, possibly translated; ApplySettings turns an untouched default back into
// its stored form.
Settings Game::CurrentSettings() const {
    Settings settings;
    settings.file = board_.FaceSheetName();
    settings.name1 = ShownName(0);
    settings.name2 = ShownName(1);
    settings.computer = computerPlays_;
    settings.speed = speed_;
    settings.level = computer_.Level();
    return settings;
}

void Game::ApplySettings(const Settings& settings) {
    // The name is taken over only after the sheet has loaded. If loading fails, the old name
    // stays, and choosing the same file again makes another attempt.
    if (settings.file != board_.FaceSheetName() && board_.LoadFaceSheet(settings.file)) {
        board_.SetFaceSheetName(settings.file);
    }
    const std::string* typed[] = {&settings.name1, &settings.name2};
    for (std::size_t i = 0; i < 2; ++i) {
        // A default left as shown stays the default, so that it follows the player's language.
        const bool shownDefault = *typed[i] == window_.translate(kDefaultNames[i]);
        names_[i] = shownDefault ? std::string(kDefaultNames[i]) : *typed[i];
    }
    // Integer division drops the remainder: 1250 becomes 1200, and 99 becomes 0, which resolves
    // turns at once.
    speed_ = settings.speed / 100 * 100;
    computerPlays_ = settings.computer;
    computer_.SetLevel(settings.level);
    window_.invalidateRect(infoRect_);
}

// Later drawing covers earlier, so the order matters: backs, then turned faces, then the focus
// frame over either.
void Game::OnDraw(DrawContext& dc) const {
    if (showBacks_) {
        board_.DrawBacks(dc);
    }
    if (turned_ == 1) {
        board_.DrawFace(dc, picks_[0].column, picks_[0].row);
    }
    if (turned_ == 2) {
        board_.DrawFace(dc, picks_[1].column, picks_[1].row);
        board_.DrawFace(dc, picks_[0].column, picks_[0].row);
    }
    if (focusShown_) {
        DrawFocusFrame(dc);
    }
    const std::array<PanelLine, 3> lines = PanelParts();
    DrawPanelLine(dc, 20, Color{255, 0, 0}, lines[0]);
    DrawPanelLine(dc, 40, Color{0, 0, 255}, lines[1]);
    DrawPanelLine(dc, 70, Color{0, 215, 0}, lines[2]);
}

std::array<Game::PanelLine, 3> Game::PanelParts() const {
    return {PanelLine{"", ShownName(0), ": " + std::to_string(scores_[0])},
            PanelLine{"", ShownName(1), ": " + std::to_string(scores_[1])},
            PanelLine{window_.translate("Nyní hraje: "), ShownName(player_), ""}};
}

std::array<std::string, 3> Game::PanelLines() const {
    const std::array<PanelLine, 3> parts = PanelParts();
    return {parts[0].whole(), parts[1].whole(), parts[2].whole()};
}

// Each line is cut short at the panel's right edge rather than running out of the window.
void Game::DrawPanelLine(DrawContext& dc, int dy, Color color, const PanelLine& line) const {
    constexpr int indent = 20;
    dc.setTextColor(color);
    // The room left for text is the panel width less the indent: 200 - 20 = 180 pixels, ending at
    // the right edge.
    dc.textOut(Point{infoRect_.left + indent, infoRect_.top + dy}, line.before, line.name,
               line.after, infoRect_.width - indent);
}

// Drawn inside the card, over back or face, so that the cell's repaint rectangle covers it.
void Game::DrawFocusFrame(DrawContext& dc) const {
    const Rect card(CardTopLeft(focus_.column, focus_.row), Size{kCardSize, kCardSize});
    dc.frameRect(card, kFocusOuter, kFocusOuterWidth);
    // One pixel in and two wide, the bright band covers pixels 1 and 2 of the four dark ones,
    // leaving a dark line on both sides of it.
    dc.frameRect(Rect(card.left + 1, card.top + 1, card.width - 2, card.height - 2), kFocusInner,
                 kFocusInnerWidth);
}

bool Game::IsFaceUp(CellPos cell) const {
    // The picks outlive their turn, so turned_ decides which of them count; without it, cards from
    // the last turn would still be reported as face up.
    return (turned_ >= 1 && picks_[0] == cell) || (turned_ == 2 && picks_[1] == cell);
}

CardDescription Game::DescribeCard(CellPos cell) const {
    // Tested first, so a taken cell is never described by a pick that still points at it.
    if (board_.IsGone(cell.column, cell.row)) {
        return {cell, CardShown::Taken, 0};
    }
    if (IsFaceUp(cell)) {
        return {cell, CardShown::FaceUp, board_.Cell(cell.column, cell.row) + 1};
    }
    return {cell, CardShown::FaceDown, 0};
}

// Spoken places count from 1 and give the row first, while CellPos counts from 0 with the column
// first: column 4, row 2 is read as row 3, column 5.
std::string Game::CardName(CellPos cell) const {
    const CardDescription card = DescribeCard(cell);
    const std::string place =
        FillIn(window_.translate("řádek %1, sloupec %2"),
               {std::to_string(cell.row + 1), std::to_string(cell.column + 1)});
    switch (card.shown) {
    case CardShown::FaceUp:
        return FillIn(window_.translate("%1, otočená, karta %2"),
                      {place, std::to_string(card.number)});
    case CardShown::Taken:
        return FillIn(window_.translate("%1, odebraná"), {place});
    case CardShown::FaceDown:
        break;
    }
    return FillIn(window_.translate("%1, rubem nahoru"), {place});
}

std::string Game::BoardName() const {
    return window_.translate("Hrací plocha");
}

std::string Game::PanelText() const {
    const std::array<std::string, 3> lines = PanelLines();
    return lines[0] + "\n" + lines[1] + "\n" + lines[2];
}

std::string Game::ShownName(int player) const {
    const std::string& name = names_[static_cast<std::size_t>(player)];
    const char* preset = kDefaultNames[static_cast<std::size_t>(player)];
    // Only an exact match with the stored default is translated; other names are shown as typed.
    return name == preset ? window_.translate(preset) : name;
}

std::string Game::CardText(CellPos cell) const {
    return FillIn(window_.translate("karta %1 (řádek %2, sloupec %3)"),
                  {std::to_string(board_.Cell(cell.column, cell.row) + 1),
                   std::to_string(cell.row + 1), std::to_string(cell.column + 1)});
}

std::string Game::ScoreText() const {
    return FillIn(
        window_.translate("Skóre: %1 %2, %3 %4."),
        {ShownName(0), std::to_string(scores_[0]), ShownName(1), std::to_string(scores_[1])});
}

std::string Game::TurnText() const {
    return window_.translate("Nyní hraje: ") + ShownName(player_) + ".";
}

// The text is recorded before the window hears of it, so that a reader prompted by the
// announcement already finds it among what was said.
void Game::Say(std::string text) {
    announcements_.Add(text);
    window_.announce(text);
}

void Game::AnnounceTurnedCard(CellPos cell) {
    Say(FillIn(window_.translate("%1 otáčí kartu %2 (řádek %3, sloupec %4)."),
               {ShownName(player_), std::to_string(board_.Cell(cell.column, cell.row) + 1),
                std::to_string(cell.row + 1), std::to_string(cell.column + 1)}));
}

std::string Game::DescribeState() const {
    // With 32 pairs and scores of 3 and 5, 24 are left. Two matching cards still face up count as
    // left until the timer scores them.
    const int pairsLeft = kPairs - scores_[0] - scores_[1];
    std::string text = ScoreText() + " " + TurnText() + " " +
                       FillIn(window_.translate("Zbývá párů: %1."), {std::to_string(pairsLeft)});
    if (turned_ == 0) {
        return text + " " + window_.translate("Žádná karta není otočená.");
    }
    // Reached only with a card up, so picks_[0] is valid here; picks_[1] is read only once two are
    // turned.
    text += " " + window_.translate("Otočené karty: ") + CardText(picks_[0]);
    if (turned_ == 2) {
        text += ", " + CardText(picks_[1]);
    }
    return text + ".";
}

void Game::OnReadState() {
    Say(DescribeState());
}

} // namespace karuvo
