// Takes the README's pictures from the real windows on the offscreen platform: a game in
// progress and the settings dialog, as they are, on a dark palette ("dark"), at the scale the
// environment sets ("2x", run with QT_SCALE_FACTOR=2), or the game alone at the View zoom of 150 %
// ("zoom").
//   karuvo_screenshots <output folder> [dark|2x|zoom]
#include "TestSupport.h"
#include "ui/qt/App.h"
#include "ui/qt/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QStyle>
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
// A dark theme's palette, as desktops with a dark setting hand it to Qt's Fusion style.
QPalette darkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(42, 42, 42));
    dark.setColor(QPalette::AlternateBase, QColor(66, 66, 66));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::ToolTipBase, QColor(53, 53, 53));
    dark.setColor(QPalette::ToolTipText, Qt::white);
    return dark;
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: karuvo_screenshots <output folder> [dark|2x|zoom]\n");
        return 2;
    }
    const QString variant = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();
    const QString suffix = variant.isEmpty() ? QString() : QLatin1Char('-') + variant;
    if (variant == QLatin1String("dark")) {
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setPalette(darkPalette());
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(folder.path());
    RunningApp program(2024,
                       {{"Game/Name1", "Alena"}, {"Game/Name2", "Bořek"}, {"Game/Speed", "1"}});
    if (!program.started)
        return 1;
    MainWindow& frame = *program.app->mainWindow();
    if (!QTest::qWaitForWindowExposed(&frame))
        return 1;

    playSomeTurns(frame.board());
    // The turns above ran with a short delay; the pictures show the usual one.
    Settings usual = frame.board().game().CurrentSettings();
    usual.speed = 2000;
    frame.board().game().ApplySettings(usual);
    // Zoomed once the turns are played: they click where the cards lie at 100 %.
    if (variant == QLatin1String("zoom")) {
        frame.setZoom(150);
        return save(frame, folder, "karuvo-game" + suffix + ".png") ? 0 : 1;
    }
    bool ok = save(frame, folder, "karuvo-game" + suffix + ".png");

    program.runner.answers.push_back([&](QDialog& dialog) {
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            ok = false;
        if (variant != QLatin1String("2x"))
            ok = save(dialog, folder, "karuvo-settings" + suffix + ".png") && ok;
        return int(QDialog::Rejected);
    });
    frame.board().OnSettings();
    return ok ? 0 : 1;
}
