#pragma once
// Stand-ins for the tests of the game's real windows: a runner that answers message boxes and
// dialogs without blocking (settings in memory come from the logic tests' stand-ins).

#include "../logic/RecordingPlatform.h"
#include "play/Game.h"
#include "play/TimeSeededRandom.h"
#include "ui/qt/App.h"
#include "ui/qt/BoardWidget.h"
#include "ui/qt/Language.h"
#include "ui/qt/ModalRunner.h"
#include "ui/qt/QtPictures.h"

#include <QDialog>
#include <QImage>
#include <QStringList>
#include <QTest>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace karuvo::testing {

// Records message boxes; answers dialogs with the queued answers, in order (a dialog with no
// answer left is cancelled); hands out the queued file names to the file-open dialog.
class RecordingRunner : public ModalRunner {
  public:
    using Answer = std::function<int(QDialog&)>;

    void message(QWidget*, const QString& text) override { messages << text; }
    int run(QDialog& dialog) override {
        dialogCaptions << dialog.windowTitle();
        if (answers.empty())
            return QDialog::Rejected;
        Answer answer = std::move(answers.front());
        answers.pop_front();
        return answer(dialog);
    }
    QString chooseFileToOpen(QWidget*) override {
        return filesToOpen.isEmpty() ? QString() : filesToOpen.takeFirst();
    }
    QString chooseFaceSheet(QWidget*, const QString& current) override {
        faceSheetStarts << current;
        return filesToOpen.isEmpty() ? QString() : filesToOpen.takeFirst();
    }

    QStringList messages;
    QStringList dialogCaptions;
    std::deque<Answer> answers;
    QStringList filesToOpen;
    QStringList faceSheetStarts; // where each face-sheet dialog began
};

// The game in English while it lives, as under an English locale.
class InEnglish {
  public:
    InEnglish() { EXPECT_TRUE(language_.isEnglish()); }

  private:
    GameLanguage language_{QStringList{QStringLiteral("en-GB")}};
};

inline QPoint cardCentre(CellPos cell) {
    return QPoint(20 + 66 * cell.column + 32, 20 + 66 * cell.row + 32);
}

inline QRect cardRect(CellPos cell) {
    return QRect(20 + 66 * cell.column, 20 + 66 * cell.row, 64, 64);
}

// Two cells of the board that hold the same card, or two that do not.
inline std::pair<CellPos, CellPos> findCells(const Board& board, bool matching) {
    for (int a = 0; a < 64; ++a) {
        for (int b = a + 1; b < 64; ++b) {
            const CellPos first{std::uint8_t(a % 8), std::uint8_t(a / 8)};
            const CellPos second{std::uint8_t(b % 8), std::uint8_t(b / 8)};
            if (board.IsGone(first.column, first.row) || board.IsGone(second.column, second.row))
                continue;
            if (board.IsMatch(first.column, first.row, second.column, second.row) == matching)
                return {first, second};
        }
    }
    return {};
}

inline QImage asRgb(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

inline QString shown(const std::string& text) {
    return QString::fromStdString(text);
}

// A shown game window on the real Qt widgets, with a short turn delay.
class ViewFixture {
  public:
    explicit ViewFixture(int speed = 30, const std::map<std::string, std::string>& stored = {}) {
        settings.values = stored;
        settings.values["Game/Speed"] = std::to_string(speed);
        view = std::make_unique<BoardWidget>(settings, random, pictures, runner);
        view->resize(740, 600);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    Game& game() { return view->game(); }
    QImage grab() { return asRgb(view->grab().toImage()); }
    void click(CellPos cell) {
        QTest::mouseClick(view.get(), Qt::LeftButton, {}, cardCentre(cell));
    }
    // Waits until the turn timer has resolved the turn.
    bool waitForTurnEnd() {
        return QTest::qWaitFor([this] { return !game().IsWaiting(); }, 5000);
    }

    // The face of the card in `cell` as the built-in sheet shows it.
    QImage face(CellPos cell) {
        const int id = game().GetBoard().Cell(cell.column, cell.row);
        return asRgb(builtInImage(131).copy((id % 8) * 64, (id / 8) * 64, 64, 64));
    }
    QImage back() { return asRgb(builtInImage(133)); }
    QImage emptyCard() {
        QImage empty(64, 64, QImage::Format_RGB32);
        empty.fill(view->backgroundColor());
        return empty;
    }
    QImage shownCard(CellPos cell) { return grab().copy(cardRect(cell)); }

    MemorySettings settings;
    TimeSeededRandom random{7};
    QtPictures pictures;
    RecordingRunner runner;
    std::unique_ptr<BoardWidget> view;
};

// The whole program on the real widgets as it starts: frame, menus and board, with the stored
// values given and a known deal.
class RunningApp {
  public:
    explicit RunningApp(unsigned seed, const std::map<std::string, std::string>& stored = {})
        : random(seed) {
        settings.values = stored;
        app = std::make_unique<App>(AppServices{settings, random, pictures, runner});
        started = app->InitInstance({"Karuvo"});
    }

    MemorySettings settings;
    TimeSeededRandom random;
    QtPictures pictures;
    RecordingRunner runner;
    std::unique_ptr<App> app;
    bool started = false;
};

} // namespace karuvo::testing
