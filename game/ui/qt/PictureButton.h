#pragma once
// A small picture that works as a button: the mouse clicks it, Tab reaches it, Space presses it,
// and a screen reader hears its name and what it does. Checkable, it is read as a check box.

#include <QAbstractButton>
#include <QImage>

namespace karuvo {

class PictureButton : public QAbstractButton {
  public:
    explicit PictureButton(QWidget* parent = nullptr);

    // Drawn 1:1 from the top-left corner; a null picture leaves the place empty.
    void setPicture(const QImage& picture);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage shownPicture() const;

    QImage picture_;
};

} // namespace karuvo
