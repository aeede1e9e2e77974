// Takes the README's pictures from the real windows on the offscreen platform: a game in
// progress and the settings dialog.
//   karuvo_screenshots <output folder>
#include "UiTestSupport.h"
#include "ui/App.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

using namespace karuvo;
using namespace karuvo::testing;

namespace {
bool save(QWidget& widget, const QDir& folder, const QString& name) {
    const QString path = folder.filePath(name);
    if (widget.grab().save(path))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

void click(BoardWidget& view, CellPos cell) {
    QTest::mouseClick(&view, Qt::LeftButton, {}, cardCentre(cell));
}

// Player 1 finds two pairs and misses once, player 2 finds one; then two cards are up.
void playSomeTurns(BoardWidget& view) {
    const auto play = [&view](bool matching) {
        const auto [first, second] = findCells(view.game().GetBoard(), matching);
        click(view, first);
        click(view, second);
        if (!QTest::qWaitFor([&view] { return !view.game().IsWaiting(); }, 5000))
            std::fprintf(stderr, "a turn did not end\n");
    };
    play(true);
    play(true);
    play(false);
    play(true);
    const auto [first, second] = findCells(view.game().GetBoard(), false);
    click(view, first);
    click(view, second);
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: karuvo_screenshots <output folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(folder.path());
    MemorySettings settings;
    settings.values = {{"Game/Name1", "Alena"}, {"Game/Name2", "Bořek"}, {"Game/Speed", "1"}};
    TimeSeededRandom random(2024);
    QtPictures pictures;
    RecordingRunner runner;
    App app({settings, random, pictures, runner});
    if (!app.InitInstance({"Karuvo"}))
        return 1;
    MainWindow& frame = *app.mainWindow();
    if (!QTest::qWaitForWindowExposed(&frame))
        return 1;

    playSomeTurns(frame.board());
    // The turns above ran with a short delay; the pictures show the usual one.
    Settings usual = frame.board().game().CurrentSettings();
    usual.speed = 2000;
    frame.board().game().ApplySettings(usual);
    bool ok = save(frame, folder, "karuvo-game.png");

    runner.answers.push_back([&](QDialog& dialog) {
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            ok = false;
        ok = save(dialog, folder, "karuvo-settings.png") && ok;
        return int(QDialog::Rejected);
    });
    frame.board().OnSettings();
    return ok ? 0 : 1;
}
