#pragma once
// The window of the game: hosts the game, paints it, turns mouse presses into clicks on the
// board, and serves the game's turn timer, repaints and dialogs.

#include "board/RandomSource.h"
#include "play/Game.h"
#include "play/GameWindow.h"
#include "play/SettingsStore.h"
#include "ui/qt/Zoom.h"

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace karuvo {

class ModalRunner;
class QtPictures;

class BoardWidget : public QWidget, public GameWindow {
  public:
    // The services must outlive the widget: the game saves its settings when the widget goes.
    BoardWidget(SettingsStore& settings, RandomSource& random, QtPictures& pictures,
                ModalRunner& runner, QWidget* parent = nullptr);
    ~BoardWidget() override;

    Game& game() { return *game_; }
    const Game& game() const { return *game_; }

    // The settings command: runs the settings dialog and applies it on OK.
    void OnSettings();
    // Called once, after the first paint has been drawn.
    void setAfterFirstPaint(std::function<void()> action) { afterFirstPaint_ = std::move(action); }
    // The colour the view is erased to, which is also the box behind the panel's texts.
    QColor backgroundColor() const;
    bool isTurnTimerRunning() const { return turnTimer_.isActive(); }
    // Turns the card in `cell` by the path of a click on it (a screen reader's press action).
    void turnCard(CellPos cell);

    // The layout is drawn at `percent` of its size (one of kZoomPercents); the game is not told.
    void setZoom(int percent);
    int zoom() const { return zoomPercent_; }
    // A rectangle of the layout as it shows on the widget, the zoom applied.
    QRect toWidgetRect(const Rect& layout) const;
    // A point on the widget as the layout's own pixels, for the game.
    Point toLayoutPoint(QPointF onWidget) const;

    void startTurnTimer(int milliseconds) override;
    void stopTurnTimer() override;
    void invalidateRect(const Rect& rect) override;
    void invalidateAll() override;
    void showResultDialog(const std::string& result) override;
    void messageBox(const std::string& text) override;
    std::string translate(std::string_view czech) const override;
    // Tells screen readers the game said something, on the item of the slot it was said in.
    void announce(const std::string& text) override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

  private:
    // Tells a screen reader which card has the focus now and what it shows.
    void announceFocus();
    void announcePanel();
    qreal scale() const { return zoomPercent_ / 100.0; }

    QtPictures& pictures_;
    ModalRunner& runner_;
    // Single-shot: each delay resolves exactly one turn. Qt delivers its timeout inside modal
    // dialogs too, so a turn resolves while one is open.
    QTimer turnTimer_;
    std::function<void()> afterFirstPaint_;
    // The player last used the keys on the board (not the mouse): the frame shows while focused.
    bool keyboardInUse_ = false;
    int zoomPercent_ = kNormalZoom;
    std::unique_ptr<Game> game_;
};

} // namespace karuvo
