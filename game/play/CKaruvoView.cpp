/*
 * Runs the turns of a game. Clicks or the computer's picks fill m_pick, m_nTurned says how many
 * faces show, and a timer keeps two turned cards visible before the turn is resolved. While
 * m_bWaiting is set clicks are ignored, so the picks cannot change until then. Resolving scores a
 * pair or passes the turn, and may start a computer move that sets the timer again. Painting
 * follows this state, so the methods that change it during play invalidate the areas concerned.
 */
#include "play/CKaruvoView.h"

#include <QColor>
#include <algorithm>
#include <charconv>
#include <limits>

namespace karuvo {

namespace {

const QString kSection = QStringLiteral("Game");
const QString kName1Entry = QStringLiteral("Name1");
const QString kName2Entry = QStringLiteral("Name2");
const QString kSpeedEntry = QStringLiteral("Speed");
constexpr int kDefaultSpeed = 2000;
constexpr int kPairs = 32;
const QRect kInfoRect(548, 20, 200, 200);

// A click coordinate in view pixels as a cell coordinate: the margin before the board counts as
// cell 0 (integer division truncates toward zero). Anything that does not fit a byte is taken as
// off the board rather than wrapping round onto it.
std::uint8_t CellCoordinate(int pixels) {
    // A click at x = 152 gives 132 / 66 = 2, and one at x = 548 gives 8, which the board's range
    // check rejects. The gap after a card counts as part of that card.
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

CKaruvoView::CKaruvoView(ViewWindow& window, SettingsStore& settings, RandomSource& random,
                         PictureSource& pictures)
    : m_window(window), m_settings(settings), m_board(random, pictures, window) {
    m_strName[0] = m_settings.readString(kSection, kName1Entry, QStringLiteral("Hráč 1"));
    m_strName[1] = m_settings.readString(kSection, kName2Entry, QStringLiteral("Hráč 2"));
    m_nSpeed = m_settings.readInt(kSection, kSpeedEntry, kDefaultSpeed);
    m_rcInfo = kInfoRect;
    m_bComputer = false;
    // The board has already dealt in its own constructor, so this second deal uses a further run
    // of draws from the shared generator.
    NewGame();
}

// The settings store and the window must outlive the view, since both are used here. Only the
// names and the speed are stored; the face sheet, the level and the computer switch are not.
CKaruvoView::~CKaruvoView() {
    if (m_bWaiting) {
        m_window.killTimer(TURN_TIMER_ID);
    }
    m_settings.writeString(kSection, kName1Entry, m_strName[0]);
    m_settings.writeString(kSection, kName2Entry, m_strName[1]);
    m_settings.writeInt(kSection, kSpeedEntry, m_nSpeed);
}

// Clears m_bWaiting without stopping a timer, so a caller with a turn pending has to kill the
// timer first, as OnNewGame does.
void CKaruvoView::NewGame() {
    m_bShowBacks = true;
    m_nPlayer = 0;
    m_nScore = {0, 0};
    m_nTurned = 0;
    m_pick = {};
    m_bWaiting = false;
    m_board.Deal();
}

void CKaruvoView::OnNewGame() {
    if (m_bWaiting) {
        m_window.killTimer(TURN_TIMER_ID);
    }
    NewGame();
    m_window.invalidateAll();
}

void CKaruvoView::OnLButtonDown(QPoint point) {
    // This also shuts out clicks during the computer's turn, because its move sets the timer in
    // the same call that hands it the turn.
    if (m_bWaiting) {
        return;
    }
    const CellPos cell{CellCoordinate(point.x()), CellCoordinate(point.y())};
    if (m_board.IsGone(cell.column, cell.row)) {
        return;
    }
    TurnCard(cell);
}

void CKaruvoView::TurnCard(CellPos cell) {
    if (m_nTurned == 0) {
        m_pick[0] = cell;
        m_nTurned = 1;
        InvalidateCell(cell);
        return;
    }
    m_pick[1] = cell;
    // A second click on the same card leaves m_nTurned at 1, so the player still has a second card
    // to choose.
    if (cell == m_pick[0]) {
        return;
    }
    m_nTurned = 2;
    InvalidateCell(cell);
    StartTurnTimer();
}

// Any timer event of the view resolves the turn: the view has no other timer.
void CKaruvoView::OnTimer(int /*id*/) {
    m_window.killTimer(TURN_TIMER_ID);
    // The flags are reset before the turn is resolved because ComputerMove may set both again;
    // resetting them afterwards would hide its cards and let clicks in.
    m_bWaiting = false;
    m_nTurned = 0;
    ResolveTurn();
}

void CKaruvoView::ResolveTurn() {
    const CellPos first = m_pick[0];
    const CellPos second = m_pick[1];
    if (m_board.IsMatch(first.column, first.row, second.column, second.row)) {
        // The player who finds a pair keeps the turn, so the computer can move several times in a
        // row, once per timer event.
        ++m_nScore[m_nPlayer];
        m_board.RemoveCard(first.column, first.row);
        m_board.RemoveCard(second.column, second.row);
        // The scores add up to 32 when the last pair is gone. Returning here keeps ComputerMove
        // off an empty board, where its search for a card would never end.
        if (m_nScore[0] + m_nScore[1] == kPairs) {
            EndGame();
            return;
        }
    } else {
        m_nPlayer = static_cast<std::uint8_t>((m_nPlayer + 1) % 2);
    }
    InvalidateCell(first);
    InvalidateCell(second);
    m_window.invalidateRect(m_rcInfo);
    if (m_nPlayer == 1 && m_bComputer) {
        ComputerMove();
    }
}

void CKaruvoView::EndGame() {
    QString result = QStringLiteral("Vítězí ");
    if (m_nScore[0] > m_nScore[1]) {
        result += m_strName[0];
    } else if (m_nScore[0] < m_nScore[1]) {
        result += m_strName[1];
    } else {
        result = QStringLiteral("Remíza!");
    }
    // The emptied board and the final scores show behind the dialog.
    m_window.invalidateAll();
    // The dialog comes before NewGame, which resets the scores and deals again; the second
    // invalidation then shows the new board.
    m_window.showResultDialog(result);
    NewGame();
    m_window.invalidateAll();
}

void CKaruvoView::ComputerMove() {
    // The chance test takes its draw before any cell is drawn.
    if (m_board.KnowsPair()) {
        PickKnownPair();
    } else {
        PickTwoRandomCards();
    }
    m_nTurned = 2;
    InvalidateCell(m_pick[0]);
    InvalidateCell(m_pick[1]);
    StartTurnTimer();
}

CellPos CKaruvoView::DrawCell() {
    CellPos cell;
    // The column is drawn first here, the reverse of the order in CBoard::Shuffle; swapping these
    // lines would change the computer's picks for a given sequence.
    cell.column = static_cast<std::uint8_t>(m_board.NextRandom(kBoardCells));
    cell.row = static_cast<std::uint8_t>(m_board.NextRandom(kBoardCells));
    return cell;
}

void CKaruvoView::PickKnownPair() {
    // Needs at least one card on the board. Cards leave in pairs, so the partner of the drawn card
    // is still there and the scan always sets m_pick[1].
    do {
        m_pick[0] = DrawCell();
    } while (m_board.IsGone(m_pick[0].column, m_pick[0].row));
    // Column-major scan over the whole board; the last hit is kept (there is only one).
    for (std::uint8_t column = 0; column < kBoardCells; ++column) {
        for (std::uint8_t row = 0; row < kBoardCells; ++row) {
            const CellPos candidate{column, row};
            if (candidate != m_pick[0] &&
                m_board.IsMatch(m_pick[0].column, m_pick[0].row, column, row)) {
                m_pick[1] = candidate;
            }
        }
    }
}

void CKaruvoView::PickTwoRandomCards() {
    for (;;) {
        m_pick[0] = DrawCell();
        m_pick[1] = DrawCell();
        // The two cells must differ: a cell matches itself, so a doubled pick would score a point
        // for a single card. A failed try redraws both cells, and the two cards may still turn out
        // to be a pair.
        if (!m_board.IsGone(m_pick[0].column, m_pick[0].row) &&
            !m_board.IsGone(m_pick[1].column, m_pick[1].row) && m_pick[0] != m_pick[1]) {
            return;
        }
    }
}

void CKaruvoView::StartTurnTimer() {
    m_window.setTimer(TURN_TIMER_ID, TimerDelay(m_nSpeed));
    m_bWaiting = true;
}

void CKaruvoView::InvalidateCell(CellPos cell) {
    m_window.invalidateRect(CellRepaintRect(cell.column, cell.row));
}

SettingsValues CKaruvoView::CurrentSettings() const {
    SettingsValues values;
    values.file = m_board.FaceSheetName();
    values.name1 = m_strName[0];
    values.name2 = m_strName[1];
    values.computer = m_bComputer;
    values.speed = m_nSpeed;
    values.level = m_board.GetLevel();
    return values;
}

void CKaruvoView::ApplySettings(const SettingsValues& values) {
    // An unchanged name skips loading. After a failed load the board keeps its old name and
    // picture, so applying the same new name again makes another attempt.
    if (values.file != m_board.FaceSheetName() && m_board.LoadFaceSheet(values.file)) {
        m_board.SetFaceSheetName(values.file);
    }
    m_strName[0] = values.name1;
    m_strName[1] = values.name2;
    // Rounds down to whole hundreds: 2050 becomes 2000 and 99 becomes 0. A timer already running
    // keeps its old delay.
    m_nSpeed = values.speed / 100 * 100;
    m_bComputer = values.computer;
    m_board.SetLevel(values.level);
    m_window.invalidateRect(m_rcInfo);
}

void CKaruvoView::OnDraw(DrawContext& dc) {
    if (m_bShowBacks) {
        m_board.DrawBacks(dc);
    }
    // Faces are drawn after the backs so that they cover them.
    if (m_nTurned == 1) {
        m_board.DrawFace(dc, m_pick[0].column, m_pick[0].row);
    }
    if (m_nTurned == 2) {
        m_board.DrawFace(dc, m_pick[1].column, m_pick[1].row);
        m_board.DrawFace(dc, m_pick[0].column, m_pick[0].row);
    }
    FormatScoreLine(0);
    DrawPanelLine(dc, 20, QColor(255, 0, 0));
    FormatScoreLine(1);
    DrawPanelLine(dc, 40, QColor(0, 0, 255));
    m_strText = QStringLiteral("Nyní hraje: ") + m_strName[m_nPlayer];
    DrawPanelLine(dc, 70, QColor(0, 215, 0));
}

void CKaruvoView::FormatScoreLine(int player) {
    // std::to_chars writes no terminator, so the last byte of the buffer is held back for it.
    const auto end = std::to_chars(m_szNumber, m_szNumber + sizeof m_szNumber - 1,
                                   static_cast<int>(m_nScore[player]))
                         .ptr;
    *end = '\0';
    // The line goes into the shared m_strText, so each line must be drawn before the next one is
    // formatted.
    m_strText = m_strName[player] + QStringLiteral(": ") + QString::fromLatin1(m_szNumber);
}

void CKaruvoView::DrawPanelLine(DrawContext& dc, int dy, const QColor& color) {
    dc.setTextColor(color);
    // The offset counts from the top of the panel at y = 20, which puts the three lines at y 40,
    // 60 and 90.
    dc.textOut(QPoint(m_rcInfo.left() + 20, m_rcInfo.top() + dy), m_strText);
}

} // namespace karuvo
