#pragma once
// The installer's real window: Platform carried out with Qt Widgets. It owns the top-level widget,
// the 1 ms timer that drives the interpreter, the picture, the script's controls and the message
// boxes, and it reports what Qt tells it (ticks, paints, clicks, the close box) to its
// EventDelivery, which decides when they reach the interpreter.

#include "ui/qt/ControlWidgets.h"
#include "ui/qt/FormWidget.h"
#include "ui/qt/InputDeferral.h"
#include "ui/qt/WindowManagerCorrection.h"
#include "window/EventDelivery.h"

#include <QEventLoop>
#include <QImage>
#include <QMessageBox>
#include <QTimer>
#include <memory>
#include <vector>

namespace installer {

class QtWindow : public DeliveringWindow {
  public:
    static constexpr int kClientWidth = 387;
    static constexpr int kClientHeight = 315;
    static constexpr const char* kCaption = "Tarvendi instalacni program v.1.02 beta";

    QtWindow();
    ~QtWindow() override;
    QtWindow(const QtWindow&) = delete;
    QtWindow& operator=(const QtWindow&) = delete;

    void show();
    FormWidget& widget() { return *form_; }
    // The widget of one of the script's controls; PlatformError when there is none.
    QWidget& controlWidget(ControlId control) const { return controls_.widget(control); }
    bool isClosed() const { return delivery_.closed(); }
    // Whether the tick timer runs (it stops while ticks could do nothing).
    bool ticking() const { return tickTimer_.isActive(); }

    void setBorderStyle(BorderStyle style) override;
    void setWindowState(WindowState state) override;
    WindowState windowState() const override;
    void setWidth(int width) override;
    void setHeight(int height) override;
    void setLeft(int left) override;
    void setTop(int top) override;

    int64_t loadPicture(const Bytes& fileName) override;
    void drawPicture(int x, int y) override;

    ControlId createControl(ControlKind kind, const Bytes& name) override;
    void destroyControl(ControlId control) override;
    void setBounds(ControlId control, int left, int top, int width, int height) override;
    void setVisible(ControlId control, bool visible) override;
    void setText(ControlId control, const Bytes& text) override;
    Bytes text(ControlId control) const override;
    void setAccessibleName(ControlId control, const Bytes& name) override;
    void focusControl(ControlId control) override;

  private:
    // The toolkit calls.
    void runTimer(bool running) override;
    bool pumpSystemEvents() override;
    void releaseHeldInput() override;
    void callWhenIdle() override;
    void destroyWindow() override;
    void runMessageBox(const Bytes& text, const Bytes& caption, MessageIcon icon) override;
    void runErrorBox(const Bytes& message) override;
    void setInputEnabled(bool enabled) override;
    void endOpenBoxes() override;

    void runBox(QMessageBox& box);
    QRect currentOuterBounds() const;
    void setFrameless(bool frameless);

    std::unique_ptr<FormWidget> form_; // first: the controls are its children
    ControlWidgets controls_;
    InputDeferral deferral_;
    QTimer tickTimer_;
    QImage picture_;
    // What was asked of the window's bounds and state, held until the window manager grants it.
    WindowManagerCorrection correction_;
    std::vector<QEventLoop*> openBoxLoops_;
};

} // namespace installer
