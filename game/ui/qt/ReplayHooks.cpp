/*
 * Parses a script of steps from the environment and plays it on the running program through its
 * own event loop. installReplayHooks reads the whole script first, so a bad step stops it before
 * anything is played, then leaves a callback for the first paint. From there runSteps does one
 * step per call and sets a single-shot timer for the next. The timers' lambdas share one constant
 * list, which lives as long as one of them holds it.
 */
#include "ui/qt/ReplayHooks.h"

#include "ui/qt/App.h"
#include "ui/qt/BoardWidget.h"
#include "ui/qt/MainWindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace karuvo {

namespace {
// The word count is part of each match, so a missing or extra word ends in the last branch. A word
// that is no number clears its flag: "click 30 x" fills `step` but returns false through yOk.
bool readStep(const QStringList& words, ReplayStep& step) {
    bool xOk = true;
    bool yOk = true;
    const QString& verb = words.value(0);
    if (verb == QLatin1String("click") && words.size() == 3) {
        step = {ReplayStep::Kind::Click, words[1].toInt(&xOk), words[2].toInt(&yOk), {}};
    } else if (verb == QLatin1String("wait") && words.size() == 2) {
        step = {ReplayStep::Kind::Wait, words[1].toInt(&xOk), 0, {}};
        // "wait -5" is a number but no pause, so it is refused here; click coordinates may be
        // negative.
        xOk = xOk && step.x >= 0;
    } else if (verb == QLatin1String("settle") && words.size() == 1) {
        step = {ReplayStep::Kind::Settle, 0, 0, {}};
    } else if (verb == QLatin1String("grab") && words.size() == 2) {
        // The path is a single word: one with a space in it makes three words and is refused.
        step = {ReplayStep::Kind::Grab, 0, 0, words[1]};
    } else if (verb == QLatin1String("computer") && words.size() == 1) {
        step = {ReplayStep::Kind::Computer, 0, 0, {}};
    } else if (verb == QLatin1String("settings") && words.size() == 1) {
        step = {ReplayStep::Kind::Settings, 0, 0, {}};
    } else if (verb == QLatin1String("quit") && words.size() == 1) {
        step = {ReplayStep::Kind::Quit, 0, 0, {}};
    } else {
        return false;
    }
    return xOk && yOk;
}

// sendEvent delivers at once, so the view has handled both events on return. The release lists no
// button as still held.
void click(QWidget& view, QPoint at) {
    const QPointF local(at);
    const QPointF global(view.mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&view, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&view, &release);
}

// How often a settle step looks whether the turn is resolved.
constexpr int kSettlePollMs = 10;

// Runs the steps from `next` on, one event-loop turn apart, so the program repaints between them.
void runSteps(std::shared_ptr<const std::vector<ReplayStep>> steps, std::size_t next,
              QPointer<MainWindow> frame) {
    // A destroyed window leaves the QPointer null, which ends the run just as the end of the list
    // does.
    if (!frame || next >= steps->size())
        return;
    const ReplayStep& step = (*steps)[next];
    int pause = 0;
    switch (step.kind) {
    case ReplayStep::Kind::Click:
        click(frame->board(), QPoint(step.x, step.y));
        break;
    case ReplayStep::Kind::Wait:
        pause = step.x;
        break;
    case ReplayStep::Kind::Settle:
        if (frame->board().game().IsWaiting()) {
            QTimer::singleShot(kSettlePollMs, frame,
                               [steps, next, frame] { runSteps(steps, next, frame); });
            // The timer above repeats this same step; going on to the one below as well would
            // start a second chain of steps.
            return;
        }
        break;
    case ReplayStep::Kind::Grab:
        if (!frame->board().grab().save(step.path))
            std::fprintf(stderr, "Karuvo: cannot save %s\n", qPrintable(step.path));
        break;
    case ReplayStep::Kind::Computer: {
        Game& game = frame->board().game();
        // Changed on a full copy, so the other settings go back as they were.
        Settings settings = game.CurrentSettings();
        settings.computer = true;
        game.ApplySettings(settings);
        break;
    }
    case ReplayStep::Kind::Settings:
        frame->board().OnSettings();
        break;
    case ReplayStep::Kind::Quit:
        frame->close();
        // Nothing more is scheduled, so steps after "quit" are not run.
        return;
    }
    // The pause is 0 except after "wait". With the window as context, the timer's call is dropped
    // if the window is gone.
    QTimer::singleShot(pause, frame, [steps, next, frame] { runSteps(steps, next + 1, frame); });
}
} // namespace

std::vector<ReplayStep> parseReplay(const QString& text, QString& error) {
    std::vector<ReplayStep> steps;
    for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList words = part.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // In "settle; ; quit" the middle part is a space, which SkipEmptyParts keeps; it has no
        // words and is passed over.
        if (words.isEmpty())
            continue;
        ReplayStep step;
        if (!readStep(words, step)) {
            error = QStringLiteral("cannot read the replay step \"%1\"").arg(part.trimmed());
            return {};
        }
        steps.push_back(step);
    }
    return steps;
}

bool installReplayHooks(App& app) {
    BoardWidget* view = app.board();
    if (!view)
        return true;
    // This hook takes precedence: with it on, KARUVO_REPLAY is not even read.
    if (qEnvironmentVariableIntValue("KARUVO_QUIT_AFTER_FIRST_PAINT") == 1) {
        view->setAfterFirstPaint([] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); });
        return true;
    }
    const QString replay = qEnvironmentVariable("KARUVO_REPLAY");
    if (replay.isEmpty())
        return true;
    QString error;
    auto steps = std::make_shared<const std::vector<ReplayStep>>(parseReplay(replay, error));
    // The error text decides, not the list: a script of ";" gives no steps and no error.
    if (!error.isEmpty()) {
        std::fprintf(stderr, "Karuvo: %s\n", qPrintable(error));
        return false;
    }
    QPointer<MainWindow> frame = app.mainWindow();
    view->setAfterFirstPaint([steps, frame] {
        // Started from the event loop, so the first step does not run inside the paint callback.
        QTimer::singleShot(0, frame, [steps, frame] { runSteps(steps, 0, frame); });
    });
    return true;
}

} // namespace karuvo
