/*
 * Presents the painted board to assistive technology as a flat list of children, none of which has
 * a QObject behind it. The board's interface builds them together when one is first asked for and
 * keeps just their registry ids. Each child refers back to it and asks the live game for its name,
 * state or place at every query, so no text or position is cached here. A press goes the other
 * way, through the board widget into the game. The order of the children must agree with the index
 * helpers in the header, because the widget puts those numbers into the events it sends.
 */
#include "ui/qt/BoardAccessible.h"

#include "ui/qt/BoardWidget.h"
#include "ui/qt/QtDrawContext.h"

#include <QStringList>

namespace karuvo {

namespace {

// The inverse of cardChildIndex, counting from zero: with 8 cells to a row, index 20 is column 4
// of row 2.
CellPos cellOfChild(int index) {
    return {static_cast<std::uint8_t>(index % kBoardCells),
            static_cast<std::uint8_t>(index / kBoardCells)};
}

// Accessibility rectangles are in screen coordinates. Mapping one corner is enough, since the move
// to the screen leaves the size as it is.
QRect onScreen(const QWidget& widget, const QRect& local) {
    return QRect(widget.mapToGlobal(local.topLeft()), local.size());
}

// One card: a button that the reader can press, which turns the card as a click would.
class CardAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    CardAccessible(BoardAccessible& board, int index) : board_(board), index_(index) {}

    bool isValid() const override { return true; }
    // Null because a card is only painted. Events therefore reach it as the board widget plus a
    // child number.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return board_.window(); }
    QAccessibleInterface* parent() const override { return &board_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::Button; }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return cardAccessibleName(game(), cellOfChild(index_));
        return QString();
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.focusable = true;
        const Game& game = this->game();
        // The game keeps a focus cell even while the widget lacks the keyboard focus, so both are
        // checked.
        state.focused = board_.board().hasFocus() && game.Focus() == cellOfChild(index_);
        // A taken card stays in the list as disabled; removing it would shift the index of every
        // card after it.
        state.disabled = game.DescribeCard(cellOfChild(index_)).shown == CardShown::Taken;
        return state;
    }
    // From the layout's own pixels to the widget's, where the zoom is applied, and then to the
    // screen.
    QRect rect() const override {
        const CellPos cell = cellOfChild(index_);
        const Rect card(CardTopLeft(cell.column, cell.row), {kCardSize, kCardSize});
        return onScreen(board_.board(), board_.board().toWidgetRect(card));
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast matters: with two base classes the action part lies at another address than
        // `this`, and the caller uses the returned pointer unadjusted.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    // Other action names are ignored.
    void doAction(const QString& name) override {
        if (name == pressAction())
            board_.board().turnCard(cellOfChild(index_));
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    const Game& game() const { return board_.board().game(); }

    // The board's interface deletes its children in its destructor, so this reference holds for as
    // long as the card exists.
    BoardAccessible& board_;
    int index_;
};

// A read-only text on the board with no children of its own: the panel and the announcements.
class BoardTextAccessible : public QAccessibleInterface {
  public:
    explicit BoardTextAccessible(BoardAccessible& board) : board_(board) {}

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return board_.window(); }
    QAccessibleInterface* parent() const override { return &board_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? name() : QString();
    }
    // Both stand where the panel is: the announcements speak for it.
    QRect rect() const override {
        return onScreen(board_.board(),
                        board_.board().toWidgetRect(board_.board().game().InfoRect()));
    }

  protected:
    virtual QString name() const = 0;
    const BoardWidget& board() const { return board_.board(); }

  private:
    BoardAccessible& board_;
};

// The score panel: its three lines as one text.
class PanelAccessible : public BoardTextAccessible {
  public:
    using BoardTextAccessible::BoardTextAccessible;
    QAccessible::Role role() const override { return QAccessible::StaticText; }

  private:
    QString name() const override { return panelAccessibleText(board().game()); }
};

// One slot of the game's announcements: a notification whose name is the text said there last.
class AnnouncementAccessible : public BoardTextAccessible {
  public:
    AnnouncementAccessible(BoardAccessible& board, int slot)
        : BoardTextAccessible(board), slot_(slot) {}
    QAccessible::Role role() const override { return QAccessible::Notification; }

  private:
    // Looked up in the slot at each query, so the text has to be there before the widget sends its
    // event.
    QString name() const override {
        return QString::fromStdString(board().game().Said().Text(slot_));
    }

    int slot_;
};

} // namespace

QString cardAccessibleName(const Game& game, CellPos cell) {
    return QString::fromStdString(game.CardName(cell));
}

QString panelAccessibleText(const Game& game) {
    return QString::fromStdString(game.PanelText());
}

BoardAccessible::BoardAccessible(BoardWidget* board)
    : QAccessibleWidget(board, QAccessible::Pane) {}

// The children live in Qt's registry of interfaces, which owns them once registered.
BoardAccessible::~BoardAccessible() {
    // The children hold references to this object and must go with it. If none was ever asked for,
    // the list is empty and nothing happens.
    for (QAccessible::Id id : children_)
        QAccessible::deleteAccessibleInterface(id);
}

// The cast holds because the constructor accepts nothing but a BoardWidget.
BoardWidget& BoardAccessible::board() const {
    return *static_cast<BoardWidget*>(widget());
}

// With 64 cards and the panel the announcements start at 65, so the count is 65 plus the slots,
// known without building any child.
int BoardAccessible::childCount() const {
    return kAnnouncementChildIndex + kAnnouncementSlots;
}

QAccessibleInterface* BoardAccessible::child(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    // All are built at once, in index order: cards, panel, announcements. A position in
    // `children_` is the child's index, so a new kind of child has to be added here and to the
    // header's constants alike.
    if (children_.empty()) {
        auto* self = const_cast<BoardAccessible*>(this);
        for (int i = 0; i < kPanelChildIndex; ++i)
            children_.push_back(
                QAccessible::registerAccessibleInterface(new CardAccessible(*self, i)));
        children_.push_back(QAccessible::registerAccessibleInterface(new PanelAccessible(*self)));
        for (int slot = 0; slot < kAnnouncementSlots; ++slot)
            children_.push_back(
                QAccessible::registerAccessibleInterface(new AnnouncementAccessible(*self, slot)));
    }
    return QAccessible::accessibleInterface(children_[static_cast<std::size_t>(index)]);
}

// Compares addresses, which works because the registry returns the same object for an id each
// time; -1 means the interface is not a child of this board.
int BoardAccessible::indexOfChild(const QAccessibleInterface* child) const {
    for (int i = 0; i < childCount(); ++i) {
        if (this->child(i) == child)
            return i;
    }
    return -1;
}

// Takes screen coordinates, as the children's rectangles are. The announcements share the panel's
// rectangle, and the lower index wins, so a point there gives the panel.
QAccessibleInterface* BoardAccessible::childAt(int x, int y) const {
    for (int i = 0; i < childCount(); ++i) {
        if (child(i)->rect().contains(x, y))
            return child(i);
    }
    return nullptr;
}

QAccessibleInterface* BoardAccessible::focusChild() const {
    return board().hasFocus() ? child(cardChildIndex(board().game().Focus())) : nullptr;
}

QString BoardAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name)
        return QString::fromStdString(board().game().BoardName());
    return QAccessibleWidget::text(t);
}

// Goes by the object's real type, not the class name passed in. Null leaves other objects to Qt's
// remaining factories.
QAccessibleInterface* BoardAccessible::create(const QString&, QObject* object) {
    if (auto* board = dynamic_cast<BoardWidget*>(object))
        return new BoardAccessible(board);
    return nullptr;
}

} // namespace karuvo
