#pragma once
// The main window: fixed 740 by 640 pixels outside (times the zoom), captioned "Karuvo", with the
// game's menu, its accelerators and a status bar that shows menu prompts and the lock keys.

#include "ui/qt/Zoom.h"

#include <QMainWindow>
#include <array>
#include <memory>

class QAction;
class QLabel;

namespace karuvo {

class BoardWidget;
class LockKeys;

// The commands of the menu and the accelerators. The window wires those of the board; the
// application wires About, Open and Save.
struct MainWindowActions {
    QAction* newGame = nullptr;
    QAction* settings = nullptr;
    QAction* exit = nullptr; // also Ctrl+Q, the desktop's usual key to quit
    QAction* statusBar = nullptr;
    // 100 %, 150 % and 200 %, in the order of kZoomPercents; exactly one is checked.
    std::array<QAction*, kZoomPercents.size()> zoom{};
    // Reads out the state of the game to a screen reader.
    QAction* readState = nullptr;
    QAction* about = nullptr;
    QAction* open = nullptr;
    QAction* save = nullptr;
};

class MainWindow : public QMainWindow {
  public:
    // Takes the board as its central widget and routes the board's commands to it.
    explicit MainWindow(BoardWidget* board);
    ~MainWindow() override;

    BoardWidget& board() const { return *board_; }
    const MainWindowActions& actions() const { return actions_; }
    // Draws the board at `percent` (one of kZoomPercents) and sizes the frame to match.
    void setZoom(int percent);
    // Offers only the zooms whose frame fits `available` (the screen's room for windows);
    // 100 % always stays.
    void offerZoomsThatFit(QSize available);
    // The frame's fixed size outside, window manager's frame included, at the current zoom.
    QSize outerSize() const;
    // The text of the status bar's message pane as it shows now.
    QString messagePaneText() const;
    // The texts of the CAP, NUM and SCRL panes as they show now (blank while a key is off).
    QStringList indicatorTexts() const;
    // Reads the lock keys now and shows them; the frame also does so on its own, twice a second.
    void updateIndicators();

  protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QAction* addCommand(QMenu* menu, const QString& text, const QString& prompt);
    void createMenus();
    void createZoomItems(QMenu* menu);
    void createAccelerators();
    void createStatusBar();
    void startIndicators();
    void fitOuterSize();

    BoardWidget* board_;
    MainWindowActions actions_;
    QLabel* message_ = nullptr;
    QLabel* caps_ = nullptr;
    QLabel* num_ = nullptr;
    QLabel* scroll_ = nullptr;
    std::unique_ptr<LockKeys> lockKeys_;
};

} // namespace karuvo
