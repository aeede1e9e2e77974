#pragma once
// The game's window as a screen reader meets it: one pressable item per card, named by its row,
// column and what it shows, and the score panel as text.

#include "board/Board.h"

#include <QAccessibleWidget>
#include <QString>
#include <vector>

namespace karuvo {

class BoardWidget;
class Game;

// Spoken texts in the game's language, as the game words them (Game::CardName, Game::PanelText):
// "řádek 3, sloupec 5, rubem nahoru" in Czech, "row 3, column 5, face down" in English.
QString cardAccessibleName(const Game& game, CellPos cell);
QString panelAccessibleText(const Game& game);

// The children are the 64 cards in reading order, then the panel, then the items that carry what
// the game announces (cards turned, pairs and misses, the state asked for), one per slot of the
// game's announcements, so that a reader finds each text where it was said however many follow.
inline constexpr int kPanelChildIndex = kBoardCells * kBoardCells;
inline constexpr int kAnnouncementChildIndex = kPanelChildIndex + 1;
inline constexpr int announcementChildIndex(int slot) {
    return kAnnouncementChildIndex + slot;
}

class BoardAccessible : public QAccessibleWidget {
  public:
    explicit BoardAccessible(BoardWidget* board);
    ~BoardAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    QString text(QAccessible::Text t) const override;

    BoardWidget& board() const;

    // The factory Qt asks for the interface of any object; it answers for board widgets only.
    static QAccessibleInterface* create(const QString& className, QObject* object);

  private:
    mutable std::vector<QAccessible::Id> children_;
};

// The number of the card a cell is in reading order: row × 8 + column.
inline int cardChildIndex(CellPos cell) {
    return cell.row * kBoardCells + cell.column;
}

} // namespace karuvo
