/*
 * Keeps an 8 by 8 grid of card values and paints it from two pictures, a sheet of faces and a card
 * back. Construction loads both and deals; after that a value moves only by swaps in a shuffle or
 * turns into kRemovedCard, until the next deal rewrites the grid. Positions are passed column
 * first, while the grid is indexed row first. The board holds both picture handles and gives them
 * back to the source when it replaces one or is destroyed.
 */
#include "board/Board.h"

namespace karuvo {

namespace {

constexpr const char* kBuiltInSheetName = "cisla.bmp";
constexpr int kSheetColumns = 8;
constexpr int kSheetRows = 4;

} // namespace

// Column 2, row 0 gives x = 20 + 66 * 2 = 152 and y = 20.
Point CardTopLeft(int column, int row) {
    return {kBoardMargin + kCardPitch * column, kBoardMargin + kCardPitch * row};
}

// Sized by the pitch, not the card, so neighbouring squares touch without overlapping: column 0
// covers x 20 to 85 and column 1 starts at 86.
Rect CellRepaintRect(int column, int row) {
    return {CardTopLeft(column, row), Size{kCardPitch, kCardPitch}};
}

Board::Board(RandomSource& random, PictureSource& pictures, MessageSink& messages)
    : random_(random), pictures_(pictures), messages_(messages) {
    faces_ = LoadBuiltInPicture(kFaceSheetPictureId);
    faceSheetName_ = kBuiltInSheetName;
    back_ = LoadBuiltInPicture(kCardBackPictureId);
    Deal();
}

Board::~Board() {
    pictures_.release(faces_);
    pictures_.release(back_);
}

Picture Board::LoadBuiltInPicture(int resourceId) {
    const Picture picture = pictures_.builtInPicture(resourceId);
    if (!picture.valid()) {
        messages_.messageBox(messages_.translate("Error loading bitmap"));
    }
    return picture;
}

void Board::Deal() {
    for (int row = 0; row < kBoardCells; ++row) {
        for (int column = 0; column < kBoardCells; ++column) {
            // The row-major cell number mod 32 places each id exactly twice: cell 5 (row 0) and
            // cell 37 (row 4) both get id 5.
            cells_[row][column] = static_cast<std::uint8_t>((row * kBoardCells + column) % kPairs);
        }
    }
    Shuffle();
}

// Each cell in row-major order swaps with a cell drawn row first, then column.
void Board::Shuffle() {
    for (auto& row : cells_) {
        for (auto& visited : row) {
            const std::uint8_t remembered = visited;
            // Row and column are drawn in separate statements, which fixes the order of the two
            // draws and so the deal a given sequence produces.
            const int chosenRow = DrawBelow(random_, kBoardCells);
            const int chosenColumn = DrawBelow(random_, kBoardCells);
            visited = cells_[chosenRow][chosenColumn];
            cells_[chosenRow][chosenColumn] = remembered;
        }
    }
}

bool Board::InRange(std::uint8_t column, std::uint8_t row) const {
    return column < kBoardCells && row < kBoardCells;
}

bool Board::IsGone(std::uint8_t column, std::uint8_t row) const {
    return !InRange(column, row) || cells_[row][column] == kRemovedCard;
}

// Compares values only, so a cell matches itself and two removed cells match each other; callers
// must rule out both cases.
bool Board::IsMatch(std::uint8_t column1, std::uint8_t row1, std::uint8_t column2,
                    std::uint8_t row2) const {
    if (!InRange(column1, row1) || !InRange(column2, row2)) {
        return false;
    }
    return cells_[row1][column1] == cells_[row2][column2];
}

void Board::RemoveCard(std::uint8_t column, std::uint8_t row) {
    if (InRange(column, row)) {
        cells_[row][column] = kRemovedCard;
    }
}

bool Board::LoadFaceSheet(const std::string& file) {
    // The new sheet is loaded before the old one is released, so a failure leaves faces_ usable.
    // The sheet's name is left for the caller to set.
    const Picture sheet = pictures_.loadPictureFile(file);
    if (!sheet.valid()) {
        messages_.messageBox(messages_.translate("Bitmapa nenalezena!"));
        return false;
    }
    pictures_.release(faces_);
    faces_ = sheet;
    return true;
}

// No "No bmp" message: the shell draws straight from its pictures, so there is no surface that
// could fail. A picture that failed to load was reported when the board was built; it draws
// nothing.

void Board::DrawBacks(DrawContext& dc) const {
    if (!back_.valid()) {
        return;
    }
    for (int row = 0; row < kBoardCells; ++row) {
        for (int column = 0; column < kBoardCells; ++column) {
            // kRemovedCard is 33 in ASCII, above the highest card id of 31.
            if (cells_[row][column] < kRemovedCard) {
                dc.copyPicture(back_, CardTopLeft(column, row), Size{kCardSize, kCardSize});
            }
        }
    }
}

void Board::DrawFace(DrawContext& dc, std::uint8_t column, std::uint8_t row) const {
    if (!InRange(column, row) || cells_[row][column] == kRemovedCard) {
        return;
    }
    const int cellWidth = SheetWidth() / kSheetColumns;
    const int cellHeight = SheetHeight() / kSheetRows;
    if (!faces_.valid() || cellWidth == 0 || cellHeight == 0) {
        return; // no sheet, or one too small to hold a cell: nothing to show
    }
    const int id = cells_[row][column];
    // With a 512 by 256 sheet the cells are 64 by 64, and id 19 lies in sheet column 3, row 2, so
    // the source starts at (192, 128).
    const Rect source((id % kSheetColumns) * cellWidth, (id / kSheetColumns) * cellHeight,
                      cellWidth, cellHeight);
    dc.stretchPicture(faces_, source, Rect(CardTopLeft(column, row), Size{kCardSize, kCardSize}));
}

} // namespace karuvo
