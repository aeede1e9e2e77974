#include "play/Game.h"

#include <algorithm>
#include <limits>

namespace karuvo {

namespace {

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

} // namespace

int TimerDelay(int speed) {
    return std::max(speed, 0);
}

Game::Game(GameWindow& window, SettingsStore& settings, RandomSource& random,
           PictureSource& pictures)
    : window_(window), settings_(settings), board_(random, pictures, window),
      computer_(board_, random) {
    names_[0] = settings_.readString(kSection, kName1Entry, "Hráč 1");
    names_[1] = settings_.readString(kSection, kName2Entry, "Hráč 2");
    speed_ = settings_.readInt(kSection, kSpeedEntry, kDefaultSpeed);
    infoRect_ = kInfoRect;
    computerPlays_ = false;
    NewGame();
}

Game::~Game() {
    if (waiting_) {
        window_.stopTurnTimer();
    }
    settings_.writeString(kSection, kName1Entry, names_[0]);
    settings_.writeString(kSection, kName2Entry, names_[1]);
    settings_.writeInt(kSection, kSpeedEntry, speed_);
}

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
    if (waiting_) {
        window_.stopTurnTimer();
    }
    NewGame();
    window_.invalidateAll();
}

void Game::OnLButtonDown(Point point) {
    if (waiting_) {
        return;
    }
    const CellPos cell{CellCoordinate(point.x), CellCoordinate(point.y)};
    if (board_.IsGone(cell.column, cell.row)) {
        return;
    }
    TurnCard(cell);
}

void Game::TurnCard(CellPos cell) {
    if (turned_ == 0) {
        picks_[0] = cell;
        turned_ = 1;
        InvalidateCell(cell);
        return;
    }
    picks_[1] = cell;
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
    waiting_ = false;
    turned_ = 0;
    ResolveTurn();
}

void Game::ResolveTurn() {
    const CellPos first = picks_[0];
    const CellPos second = picks_[1];
    if (board_.IsMatch(first.column, first.row, second.column, second.row)) {
        ++scores_[player_];
        board_.RemoveCard(first.column, first.row);
        board_.RemoveCard(second.column, second.row);
        if (scores_[0] + scores_[1] == kPairs) {
            EndGame();
            return;
        }
    } else {
        player_ = static_cast<std::uint8_t>((player_ + 1) % 2);
    }
    InvalidateCell(first);
    InvalidateCell(second);
    window_.invalidateRect(infoRect_);
    if (player_ == 1 && computerPlays_) {
        ComputerMove();
    }
}

void Game::EndGame() {
    std::string result = "Vítězí ";
    if (scores_[0] > scores_[1]) {
        result += names_[0];
    } else if (scores_[0] < scores_[1]) {
        result += names_[1];
    } else {
        result = "Remíza!";
    }
    // The emptied board and the final scores show behind the dialog.
    window_.invalidateAll();
    window_.showResultDialog(result);
    NewGame();
    window_.invalidateAll();
}

void Game::ComputerMove() {
    picks_ = computer_.ChooseCards();
    turned_ = 2;
    InvalidateCell(picks_[0]);
    InvalidateCell(picks_[1]);
    StartTurnTimer();
}

void Game::StartTurnTimer() {
    window_.startTurnTimer(TimerDelay(speed_));
    waiting_ = true;
}

void Game::InvalidateCell(CellPos cell) {
    window_.invalidateRect(CellRepaintRect(cell.column, cell.row));
}

Settings Game::CurrentSettings() const {
    Settings settings;
    settings.file = board_.FaceSheetName();
    settings.name1 = names_[0];
    settings.name2 = names_[1];
    settings.computer = computerPlays_;
    settings.speed = speed_;
    settings.level = computer_.Level();
    return settings;
}

void Game::ApplySettings(const Settings& settings) {
    if (settings.file != board_.FaceSheetName() && board_.LoadFaceSheet(settings.file)) {
        board_.SetFaceSheetName(settings.file);
    }
    names_[0] = settings.name1;
    names_[1] = settings.name2;
    speed_ = settings.speed / 100 * 100;
    computerPlays_ = settings.computer;
    computer_.SetLevel(settings.level);
    window_.invalidateRect(infoRect_);
}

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
    DrawPanelLine(dc, 20, Color{255, 0, 0}, ScoreLine(0));
    DrawPanelLine(dc, 40, Color{0, 0, 255}, ScoreLine(1));
    DrawPanelLine(dc, 70, Color{0, 215, 0}, "Nyní hraje: " + names_[player_]);
}

std::string Game::ScoreLine(int player) const {
    return names_[player] + ": " + std::to_string(scores_[player]);
}

void Game::DrawPanelLine(DrawContext& dc, int dy, Color color, const std::string& text) const {
    dc.setTextColor(color);
    dc.textOut(Point{infoRect_.left + 20, infoRect_.top + dy}, text);
}

} // namespace karuvo
