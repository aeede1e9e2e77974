/*
 * Holds the 64 card values of a game and the QImage pictures they are painted from, and decides by
 * chance whether the computer opponent finds a pair. Shuffling, the opponent's cell picks and that
 * chance test all draw from one generator through NextRandom, so an added, dropped or reordered
 * draw changes what follows it. The constructor deals, so a board is playable at once; a later
 * Deal restores removed cards, whereas Shuffle alone only moves values around.
 */
#include "board/CBoard.h"

namespace karuvo {

namespace {

const QString kBuiltInSheetName = QStringLiteral("cisla.bmp");
constexpr int kSheetColumns = 8;
constexpr int kSheetRows = 4;

} // namespace

QPoint CardTopLeft(int column, int row) {
    return {kBoardMargin + kCardPitch * column, kBoardMargin + kCardPitch * row};
}

QRect CellRepaintRect(int column, int row) {
    return {CardTopLeft(column, row), QSize(kCardPitch, kCardPitch)};
}

CBoard::CBoard(RandomSource& random, PictureSource& pictures, MessageSink& messages)
    : m_random(random), m_pictures(pictures), m_messages(messages) {
    m_bmpFaces = LoadBuiltInPicture(kFaceSheetPictureId);
    // The sheet size is kept beside the image and must change with it, since DrawFace divides
    // these fields. A null QImage has width and height 0.
    m_nSheetWidth = m_bmpFaces.width();
    m_nSheetHeight = m_bmpFaces.height();
    m_strFile = kBuiltInSheetName;
    m_bmpBack = LoadBuiltInPicture(kCardBackPictureId);
    Deal();
    m_nLevel = 2;
}

QImage CBoard::LoadBuiltInPicture(int resourceId) {
    QImage picture = m_pictures.builtInPicture(resourceId);
    if (picture.isNull()) {
        m_messages.messageBox(QStringLiteral("Error loading bitmap"));
    }
    return picture;
}

// The bound must be above zero. With a bound of 8, 19 gives 3, and -1 becomes 4294967295 as a
// 32-bit unsigned value and gives 7, where a signed remainder would give -1.
int CBoard::NextRandom(int bound) {
    // Unsigned so that a generator breaking its promise of non-negative values still yields a
    // valid index; for the values it promises this is the ordinary remainder.
    return static_cast<int>(static_cast<unsigned>(m_random.next()) % static_cast<unsigned>(bound));
}

void CBoard::Deal() {
    for (int row = 0; row < kBoardCells; ++row) {
        for (int column = 0; column < kBoardCells; ++column) {
            m_cells[row][column] = static_cast<std::uint8_t>((row * kBoardCells + column) % 32);
        }
    }
    Shuffle();
}

void CBoard::Shuffle() {
    for (auto& row : m_cells) {
        for (auto& visited : row) {
            const std::uint8_t remembered = visited;
            const int chosenRow = NextRandom(kBoardCells);
            const int chosenColumn = NextRandom(kBoardCells);
            // The drawn cell may be the visited one, in which case the swap changes nothing.
            // Swapping preserves the two copies of each id that Deal laid out.
            visited = m_cells[chosenRow][chosenColumn];
            m_cells[chosenRow][chosenColumn] = remembered;
        }
    }
}

bool CBoard::InRange(std::uint8_t column, std::uint8_t row) const {
    return column < kBoardCells && row < kBoardCells;
}

// A position off the board counts as gone, so a click outside the grid needs no check of its own.
bool CBoard::IsGone(std::uint8_t column, std::uint8_t row) const {
    return !InRange(column, row) || m_cells[row][column] == kRemovedCard;
}

bool CBoard::IsMatch(std::uint8_t column1, std::uint8_t row1, std::uint8_t column2,
                     std::uint8_t row2) const {
    if (!InRange(column1, row1) || !InRange(column2, row2)) {
        return false;
    }
    return m_cells[row1][column1] == m_cells[row2][column2];
}

void CBoard::RemoveCard(std::uint8_t column, std::uint8_t row) {
    if (InRange(column, row)) {
        m_cells[row][column] = kRemovedCard;
    }
}

bool CBoard::LoadFaceSheet(QString file) {
    // Loading into a local keeps the current sheet until the new one is known to be readable.
    QImage sheet(file, "BMP");
    if (sheet.isNull()) {
        m_messages.messageBox(QStringLiteral("Bitmapa nenalezena!"));
        return false;
    }
    m_bmpFaces = std::move(sheet);
    m_nSheetWidth = m_bmpFaces.width();
    m_nSheetHeight = m_bmpFaces.height();
    return true;
}

void CBoard::SetLevel(std::uint8_t level) {
    // Other values leave the level as it was. KnowsPair depends on this range: a level of 4 would
    // put its threshold at 105, which a draw below 100 can never exceed.
    if (level >= 1 && level <= 3) {
        m_nLevel = level;
    }
}

bool CBoard::KnowsPair() {
    // A higher level makes success rarer: the thresholds are 45, 65 and 85, so 54, 34 or 14 of the
    // 100 possible remainders pass at levels 1, 2 and 3.
    return NextRandom(100) > m_nLevel * 20 + 25;
}

// No "No bmp" message: we draw straight from QImage, so there is no surface that could fail.
// A picture that failed to load was reported when the board was built; it draws nothing.

void CBoard::DrawBacks(DrawContext& dc) const {
    if (m_bmpBack.isNull()) {
        return;
    }
    for (int row = 0; row < kBoardCells; ++row) {
        for (int column = 0; column < kBoardCells; ++column) {
            if (m_cells[row][column] < kRemovedCard) {
                dc.copyPicture(m_bmpBack, CardTopLeft(column, row), QSize(kCardSize, kCardSize));
            }
        }
    }
}

void CBoard::DrawFace(DrawContext& dc, std::uint8_t column, std::uint8_t row) const {
    if (!InRange(column, row) || m_cells[row][column] == kRemovedCard) {
        return;
    }
    const int cellWidth = m_nSheetWidth / kSheetColumns;
    const int cellHeight = m_nSheetHeight / kSheetRows;
    if (m_bmpFaces.isNull() || cellWidth == 0 || cellHeight == 0) {
        return; // no sheet, or one too small to hold a cell: nothing to show
    }
    const int id = m_cells[row][column];
    const QRect source((id % kSheetColumns) * cellWidth, (id / kSheetColumns) * cellHeight,
                       cellWidth, cellHeight);
    dc.stretchPicture(m_bmpFaces, source,
                      QRect(CardTopLeft(column, row), QSize(kCardSize, kCardSize)));
}

} // namespace karuvo
