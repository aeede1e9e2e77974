#pragma once
// The cards of one game: 64 cards, 32 pairs on an 8 by 8 grid, and the two pictures they are
// drawn from.

#include "board/DrawContext.h"
#include "board/Geometry.h"
#include "board/MessageSink.h"
#include "board/Picture.h"
#include "board/RandomSource.h"

#include <array>
#include <cstdint>
#include <string>

namespace karuvo {

// Board geometry in view pixels: the board starts at (20, 20), cards are 64 by 64 at a pitch of 66.
inline constexpr int kBoardMargin = 20;
inline constexpr int kCardSize = 64;
inline constexpr int kCardPitch = 66;
inline constexpr int kBoardCells = 8;
inline constexpr int kPairs = 32;
// A card value: 0 to 31 is a card id, this one marks a card taken off the board.
inline constexpr std::uint8_t kRemovedCard = '!';
// Resource numbers of the built-in pictures the board draws with.
inline constexpr int kFaceSheetPictureId = 131;
inline constexpr int kCardBackPictureId = 133;

// A cell position, column first.
struct CellPos {
    std::uint8_t column = 0;
    std::uint8_t row = 0;
    friend bool operator==(const CellPos&, const CellPos&) = default;
};

// Top-left corner of the card at (column, row).
Point CardTopLeft(int column, int row);
// The square repainted for a cell: the card and the gap to its right and below it.
Rect CellRepaintRect(int column, int row);

class Board {
  public:
    // The generator arrives seeded (once per run); the board and the computer player share it.
    Board(RandomSource& random, PictureSource& pictures, MessageSink& messages);
    ~Board();
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    void Deal();
    void Shuffle();

    bool InRange(std::uint8_t column, std::uint8_t row) const;
    bool IsGone(std::uint8_t column, std::uint8_t row) const;
    bool IsMatch(std::uint8_t column1, std::uint8_t row1, std::uint8_t column2,
                 std::uint8_t row2) const;
    void RemoveCard(std::uint8_t column, std::uint8_t row);

    // Takes the picture in the file as the face sheet; on failure says so and changes nothing.
    bool LoadFaceSheet(const std::string& file);

    // Card backs on every cell that still holds a card.
    void DrawBacks(DrawContext& dc) const;
    // The face of the card at (column, row), cut from the face sheet and scaled to the card size.
    void DrawFace(DrawContext& dc, std::uint8_t column, std::uint8_t row) const;

    // The face-sheet name shown in the settings dialog; "cisla.bmp" for the built-in sheet.
    const std::string& FaceSheetName() const { return faceSheetName_; }
    void SetFaceSheetName(const std::string& name) { faceSheetName_ = name; }
    // The value of a cell: a card id or kRemovedCard. The position must be in range.
    std::uint8_t Cell(std::uint8_t column, std::uint8_t row) const { return cells_[row][column]; }
    int SheetWidth() const { return faces_.size.width; }
    int SheetHeight() const { return faces_.size.height; }
    const Picture& FaceSheet() const { return faces_; }
    const Picture& CardBack() const { return back_; }

  private:
    Picture LoadBuiltInPicture(int resourceId);

    RandomSource& random_;
    PictureSource& pictures_;
    MessageSink& messages_;

    std::string faceSheetName_;
    Picture back_;
    std::array<std::array<std::uint8_t, kBoardCells>, kBoardCells> cells_{};
    Picture faces_;
};

} // namespace karuvo
