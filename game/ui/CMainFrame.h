#pragma once
// The main window: fixed 740 by 640 pixels outside, captioned "Karuvo", with the game's menu,
// its accelerators and a status bar that shows menu prompts and the lock keys.

#include <QMainWindow>
#include <map>
#include <memory>

class QLabel;

namespace karuvo {

class KaruvoViewWidget;
class LockKeys;

// Command numbers of the menu items and accelerators.
inline constexpr int ID_SETTINGS = 32771;
inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_SAVE = 57603;
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_APP_EXIT = 57665;
inline constexpr int ID_VIEW_STATUS_BAR = 59393;

class CMainFrame : public QMainWindow {
  public:
    static constexpr QSize kOuterSize{740, 640};

    // Takes the view as its central widget and routes the view's commands to it.
    explicit CMainFrame(KaruvoViewWidget* view);
    ~CMainFrame() override;

    KaruvoViewWidget& view() const { return *m_view; }
    // The action of a command number, or null.
    QAction* action(int commandId) const;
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
    QAction* addCommand(QMenu* menu, int commandId, const QString& text, const QString& prompt);
    void createMenus();
    void createAccelerators();
    void createStatusBar();
    void startIndicators();
    void fitOuterSize();

    KaruvoViewWidget* m_view;
    std::map<int, QAction*> m_actions;
    QLabel* m_message = nullptr;
    QLabel* m_caps = nullptr;
    QLabel* m_num = nullptr;
    QLabel* m_scroll = nullptr;
    std::unique_ptr<LockKeys> m_lockKeys;
};

} // namespace karuvo
