#pragma once
// Answers the modal message boxes a test provokes, the way a user would: it waits until a box is
// up, notes what it shows, and presses OK. Boxes have no owner, so it looks among the top-level
// widgets.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <functional>
#include <vector>

namespace installer::test {

struct ShownBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    bool hasParent;
    bool mainWindowEnabled; // of the window given to the answerer, while the box was up
};

class MessageBoxAnswerer {
  public:
    // `whileShown` runs once for each box before it is answered (e.g. to count ticks).
    explicit MessageBoxAnswerer(QWidget* mainWindow = nullptr, int answerAfterMs = 0)
        : mainWindow_(mainWindow), answerAfterMs_(answerAfterMs) {
        poll_.setInterval(1);
        QObject::connect(&poll_, &QTimer::timeout, [this] { answerOpenBoxes(); });
        poll_.start();
    }

    const std::vector<ShownBox>& shown() const { return shown_; }
    std::function<void(QMessageBox&)> whileShown;

  private:
    void answerOpenBoxes() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible() || box->property("answering").toBool())
                continue;
            box->setProperty("answering", true);
            shown_.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                              box->parentWidget() != nullptr,
                              mainWindow_ && mainWindow_->isEnabled()});
            if (whileShown)
                whileShown(*box);
            QTimer::singleShot(answerAfterMs_, box, [box] {
                if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                    ok->click();
                else
                    box->reject();
            });
        }
    }

    QWidget* mainWindow_;
    int answerAfterMs_;
    QTimer poll_;
    std::vector<ShownBox> shown_;
};

} // namespace installer::test
