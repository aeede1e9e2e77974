#pragma once
// The cards of one game: 64 cards, 32 pairs on an 8 by 8 grid, the two pictures they are drawn
// from, and the computer opponent's level with its chance test.

#include "play/ViewPlatform.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>

namespace karuvo {

// Board geometry in view pixels: the board starts at (20, 20), cards are 64 by 64 at a pitch of 66.
inline constexpr int kBoardMargin = 20;
inline constexpr int kCardSize = 64;
inline constexpr int kCardPitch = 66;
inline constexpr int kBoardCells = 8;
// A card value: 0 to 31 is a card id, this one marks a card taken off the board.
inline constexpr std::uint8_t kRemovedCard = '!';
// Resource numbers of the built-in pictures the board draws with.
inline constexpr int kFaceSheetPictureId = 131;
inline constexpr int kCardBackPictureId = 133;

// Top-left corner of the card at (column, row).
QPoint CardTopLeft(int column, int row);
// The square repainted for a cell: the card and the gap to its right and below it.
QRect CellRepaintRect(int column, int row);

class CBoard {
  public:
    // The generator arrives seeded (once per run); the board and the computer opponent share it.
    CBoard(RandomSource& random, PictureSource& pictures, MessageSink& messages);
    CBoard(const CBoard&) = delete;
    CBoard& operator=(const CBoard&) = delete;

    void Deal();
    void Shuffle();

    bool InRange(std::uint8_t column, std::uint8_t row) const;
    bool IsGone(std::uint8_t column, std::uint8_t row) const;
    bool IsMatch(std::uint8_t column1, std::uint8_t row1, std::uint8_t column2,
                 std::uint8_t row2) const;
    void RemoveCard(std::uint8_t column, std::uint8_t row);

    // Takes the picture in the file as the face sheet; on failure says so and changes nothing.
    bool LoadFaceSheet(QString file);

    std::uint8_t GetLevel() const { return m_nLevel; }
    void SetLevel(std::uint8_t level);
    // One chance test of the computer opponent: one draw from the generator.
    bool KnowsPair();

    // Card backs on every cell that still holds a card.
    void DrawBacks(DrawContext& dc) const;
    // The face of the card at (column, row), cut from the face sheet and scaled to the card size.
    void DrawFace(DrawContext& dc, std::uint8_t column, std::uint8_t row) const;

    // The face-sheet name shown in the settings dialog; "cisla.bmp" for the built-in sheet.
    const QString& FaceSheetName() const { return m_strFile; }
    void SetFaceSheetName(const QString& name) { m_strFile = name; }
    // The value of a cell: a card id or kRemovedCard. The position must be in range.
    std::uint8_t Cell(std::uint8_t column, std::uint8_t row) const { return m_cells[row][column]; }
    int SheetWidth() const { return m_nSheetWidth; }
    int SheetHeight() const { return m_nSheetHeight; }
    const QImage& FaceSheet() const { return m_bmpFaces; }
    const QImage& CardBack() const { return m_bmpBack; }
    // The shared generator's next value mod `bound`; every draw of the board and of the computer
    // opponent goes through here, in the order the game makes them.
    int NextRandom(int bound);

  private:
    QImage LoadBuiltInPicture(int resourceId);

    RandomSource& m_random;
    PictureSource& m_pictures;
    MessageSink& m_messages;

    QString m_strFile;
    std::uint8_t m_nLevel = 2;
    QImage m_bmpBack;
    std::array<std::array<std::uint8_t, kBoardCells>, kBoardCells> m_cells{};
    int m_nSheetWidth = 0;
    int m_nSheetHeight = 0;
    QImage m_bmpFaces;
};

} // namespace karuvo
