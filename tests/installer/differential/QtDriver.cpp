// The Qt window under the differential test: QtWindow, LocalFiles and the interpreter in this
// process, as main.cpp puts them together, on the real window system (xcb under openbox). Clicks
// go through Qt's own input path at a point of the window, so the toolkit decides which control
// gets them; typing goes to the edit box as key events; message boxes are answered with OK.

#include "Differential.h"
#include "MessageBoxAnswerer.h"
#include "RecordingDriver.h"
#include "RunningInstaller.h"
#include "ScreenBounds.h"
#include "ui/qt/LocalFiles.h"
#include "ui/qt/QtWindow.h"
#include "ui/qt/Windows1250.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <sstream>

namespace installer::test {
namespace {

// Long enough for any fixture's run.
constexpr int kPatienceMs = 10000;

class QtDriver : public WindowDriver {
  public:
    QtDriver() : answerer_(&window_.widget()) {
        interpreter_.setLog(log_);
        window_.attach(witness_);
    }

    void start(Observation& journal) override {
        journal_ = &journal;
        interpreter_.start();
        window_.show();
    }

    Settled settle() override {
        RestWatch rest;
        const bool rested = QTest::qWaitFor(
            [&] {
                noteBoxes();
                return rest.unchangedAfter(restingState());
            },
            kPatienceMs);
        noteBoxes();
        return settledAs(rested, window_.isClosed(), interpreter_.waiting());
    }

    std::vector<std::string> clickAt(int x, int y) override {
        // A user clicks what is on the screen: a script that waits at once may wait before the
        // window manager has mapped the window.
        QWindow* native = window_.widget().windowHandle();
        if (!QTest::qWaitForWindowExposed(native, kWindowManagerPatienceMs))
            return {};
        QTest::mouseClick(native, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
        return witness_.takeClicked();
    }

    std::pair<int, int> centreOf(const std::string& control) override {
        const ControlId id = interpreter_.controls().controlNamed(control);
        if (id == kNoControl || !window_.controlWidget(id).isVisible())
            return {-1, -1};
        const QPoint centre = window_.controlWidget(id).geometry().center();
        return {centre.x(), centre.y()};
    }

    void type(const std::string& control, const std::string& text) override {
        const ControlId id = interpreter_.controls().controlNamed(control);
        auto* edit =
            id == kNoControl ? nullptr : qobject_cast<QLineEdit*>(&window_.controlWidget(id));
        if (!edit)
            return;
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        typeText(*edit, decodeText(text));
    }

    std::string windowLine(const std::string& expected) override {
        std::string line = currentWindowLine();
        if (expected.empty())
            return line;
        // The window manager has the last word on the window; what differs when the time is up is
        // where the window ended, and the line as it stands shows the difference.
        (void)QTest::qWaitFor(
            [&] {
                line = currentWindowLine();
                return line == expected;
            },
            kWindowManagerPatienceMs);
        return line;
    }

    std::vector<std::string> controlLines() override {
        std::vector<std::string> lines;
        for (const auto& [id, name] : witness_.liveControls()) {
            const QWidget& widget = window_.controlWidget(id);
            lines.push_back(controlLine(name, qobject_cast<const QLineEdit*>(&widget) != nullptr,
                                        widget.isVisible(), widget.x(), widget.y(), widget.width(),
                                        widget.height(), window_.text(id), saidOf(widget)));
        }
        return lines;
    }

    // What Qt's accessibility layer tells a screen reader the control is called.
    static std::string saidOf(const QWidget& widget) {
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(const_cast<QWidget*>(&widget));
        return accessible ? encodeText(accessible->text(QAccessible::Name)) : "(none)";
    }

    std::string standardError() const override { return log_.str(); }
    Interpreter& interpreter() override { return interpreter_; }

  private:
    // Empty while the script may still do something; otherwise a summary of where it rests.
    std::string restingState() {
        if (window_.isClosed())
            return "closed";
        const bool boxOpen = answerer_.shown().size() != boxesNoted_ || anyBoxVisible();
        const bool resting = !interpreter_.failed() && !interpreter_.faultReported() &&
                             (interpreter_.waiting() || interpreter_.atEnd());
        if (boxOpen || !resting || window_.ticking() || !paintedIfItCanBe())
            return {};
        return interpreter_.waiting() ? "waiting" : "ended";
    }

    // Not before the window is on the screen, where its first paint may still report a picture;
    // a window whose frame leaves no client area is never exposed.
    bool paintedIfItCanBe() {
        const FormWidget& form = window_.widget();
        const QWindow* native = form.windowHandle();
        return native && (native->isExposed() || form.width() <= 0 || form.height() <= 0);
    }

    static bool anyBoxVisible() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<QMessageBox*>(widget) && widget->isVisible())
                return true;
        return false;
    }

    void noteBoxes() {
        for (; boxesNoted_ < answerer_.shown().size(); ++boxesNoted_) {
            const ShownBox& box = answerer_.shown()[boxesNoted_];
            const bool ownTitle = box.caption == QGuiApplication::applicationDisplayName();
            if (box.icon == QMessageBox::NoIcon)
                journal_->addReport(encodeText(box.caption), encodeText(box.text));
            else
                journal_->addErrorReport(ownTitle ? "{application}" : encodeText(box.caption),
                                         encodeText(box.text));
        }
    }

    std::string currentWindowLine() {
        const FormWidget& form = window_.widget();
        const QRect outer = outerBoundsOnScreen(form);
        return installer::test::windowLine(form.windowFlags().testFlag(Qt::FramelessWindowHint),
                                           nameOf(window_.windowState()), outer.x(), outer.y(),
                                           outer.width(), outer.height());
    }

    QtWindow window_;
    LocalFiles files_;
    Interpreter interpreter_{window_, files_};
    ClickWitness witness_{interpreter_};
    MessageBoxAnswerer answerer_;
    StringSink log_;
    Observation* journal_ = nullptr;
    size_t boxesNoted_ = 0;
};

} // namespace

std::unique_ptr<WindowDriver> makeRealDriver() {
    return std::make_unique<QtDriver>();
}

std::filesystem::path systemLocalName(const std::string& scriptName) {
    return localFileName(scriptName);
}

std::unique_ptr<WindowDriver> makeRecordingDriver() {
    return std::make_unique<RecordingDriver>(std::make_unique<LocalFiles>(), systemLocalName);
}

const char* realWindowName() {
    return "qt";
}

} // namespace installer::test

// One QApplication for every case, on the window system the test is run on (xcb under openbox in
// CTest).
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    app.setApplicationName("installer");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
