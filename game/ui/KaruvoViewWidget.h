#pragma once
// The window of the game: hosts the game state, paints it, turns mouse presses into clicks on
// the board, and serves the game's timer, repaints and dialogs.

#include "play/CKaruvoView.h"
#include "play/ViewPlatform.h"

#include <QWidget>
#include <functional>
#include <map>
#include <memory>

namespace karuvo {

class ModalRunner;

class KaruvoViewWidget : public QWidget, public ViewWindow {
  public:
    // The services must outlive the widget: the game saves its settings when the widget goes.
    KaruvoViewWidget(SettingsStore& settings, RandomSource& random, PictureSource& pictures,
                     ModalRunner& runner, QWidget* parent = nullptr);
    ~KaruvoViewWidget() override;

    CKaruvoView& game() { return *m_view; }
    const CKaruvoView& game() const { return *m_view; }

    // The settings command: runs the settings dialog and applies it on OK.
    void OnSettings();
    // Called once, after the first paint has been drawn.
    void setAfterFirstPaint(std::function<void()> action) { m_afterFirstPaint = std::move(action); }
    // The colour the view is erased to, which is also the box behind the panel's texts.
    QColor backgroundColor() const;

    void setTimer(int timerId, int milliseconds) override;
    void killTimer(int timerId) override;
    void invalidateRect(const QRect& rect) override;
    void invalidateAll() override;
    void showResultDialog(const QString& result) override;
    void messageBox(const QString& text) override;

    // The game's timers now running, by the game's own numbers.
    bool isTimerRunning(int timerId) const { return m_timers.contains(timerId); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

  private:
    PictureSource& m_pictures;
    ModalRunner& m_runner;
    // Game timer number -> Qt timer id.
    std::map<int, int> m_timers;
    std::function<void()> m_afterFirstPaint;
    std::unique_ptr<CKaruvoView> m_view;
};

} // namespace karuvo
