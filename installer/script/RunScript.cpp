// The run loop: one run per timer tick, top-level letters and the second level of p, a and o.

#include "script/TForm1.h"

namespace installer {

namespace {
constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';

// Marks a run as active for as long as it lasts, also when a platform error leaves it.
class RunningFlag {
  public:
    explicit RunningFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~RunningFlag() { flag_ = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;

  private:
    bool& flag_;
};
} // namespace

// A platform error that leaves a command abandons the run and is shown by the platform; the flags
// stay as they were, so the next tick goes on after the command.
void TForm1::hodinyTimer() {
    try {
        RunScript();
    } catch (const PlatformError& error) {
        reportEscapedError(error);
    }
}

// Ticks go on while the report is open, and so does the script. Should it fail again meanwhile
// (a loop over a missing picture), that error is not shown in a box over the box: reports would
// pile up without end.
void TForm1::reportEscapedError(const PlatformError& error) {
    if (errorReportOpen_)
        return;
    errorReportOpen_ = true;
    try {
        platform_.showErrorReport(error.what());
    } catch (...) {
        errorReportOpen_ = false;
        throw;
    }
    errorReportOpen_ = false;
}

void TForm1::RunScript() {
    // A tick that arrives inside a run (while the platform processes events, or a message box is
    // open) must not start a second one.
    if (!script_ || reported_ || windowClosed_ || running_)
        return;
    // A click that jumped to a missing label flagged its fault outside any run.
    if (failed_) {
        ReportLineError(lineNo_);
        return;
    }
    RunningFlag running(running_);
    nextYieldAt_ = workDone_ + workBetweenEvents_;
    while (!atEnd_ && !failed_ && !waiting_) {
        char ch = 0;
        ReadChar(ch);
        if (atEnd_)
            return;
        dispatchTopLevel(ch);
        if (reported_)
            return;
        if (failed_) {
            ReportLineError(lineNo_);
            return;
        }
        if (ch == kLineFeed)
            countLine();
        if (!yieldToSystemIfDue())
            return;
    }
}

// Every so much work a long run lets the window repaint and notice its close box.
bool TForm1::yieldToSystemIfDue() {
    if (workDone_ < nextYieldAt_)
        return true;
    nextYieldAt_ = workDone_ + workBetweenEvents_;
    if (platform_.processSystemEvents())
        return true;
    windowClosed_ = true;
    return false;
}

void TForm1::dispatchTopLevel(char& ch) {
    switch (ch) {
    case 'a':
        DispatchA();
        break;
    case 'i':
        CompareAndJump();
        break;
    case 'j':
        Jump();
        break;
    case 'o':
        DispatchO();
        break;
    case 'p':
        DispatchP();
        break;
    case 's':
        waiting_ = 1;
        break;
    case 't':
        platform_.close();
        break;
    case '^':
    case '~':
        SkipLine();
        break;
    case kCarriageReturn:
        // The byte after a carriage return is taken without being dispatched; a line feed there
        // is counted by the loop.
        ReadChar(ch);
        break;
    default:
        break;
    }
}

// The blank and the digit after p, a or o. A line that ends before its digit is a fault.
bool TForm1::readSecondLevelDigit(char& digit) {
    char blank = 0;
    ReadChar(blank);
    if (blank != ' ')
        failed_ = 1;
    ReadChar(digit);
    if (atEnd_) {
        failed_ = 1;
        return false;
    }
    return true;
}

void TForm1::DispatchP() {
    char digit = 0;
    if (!readSecondLevelDigit(digit))
        return;
    switch (digit) {
    case '1':
        SetWindowSize();
        break;
    case '2':
        MoveWindow();
        break;
    case '3':
        ShowPicture();
        break;
    case '4':
        DeclareVar();
        break;
    case '5':
        DeleteVar();
        break;
    case '6':
        CopyFile();
        break;
    default:
        break;
    }
}

void TForm1::DispatchA() {
    char digit = 0;
    if (!readSecondLevelDigit(digit))
        return;
    switch (digit) {
    case '1':
        BindLabel();
        break;
    case '2':
        JoinStrings();
        break;
    case '3':
        Arithmetic(1);
        break;
    case '4':
        Arithmetic(2);
        break;
    case '5':
        Arithmetic(3);
        break;
    case '6':
        ReadControlText();
        break;
    default:
        break;
    }
}

void TForm1::DispatchO() {
    char digit = 0;
    if (!readSecondLevelDigit(digit))
        return;
    switch (digit) {
    case '1':
        CreateOrUpdateControl();
        break;
    case '2':
        DeleteControl();
        break;
    default:
        break;
    }
}

void TForm1::Ukoncit1Click() {
    platform_.close();
}

} // namespace installer
