#pragma once
// What a user can observe of one run of the installer, in a canonical text form that two windows
// either share or not. Each line belongs to one field; a fixture may name a field in which the
// windows may differ (`~ platform-difference FIELD REASON`), and that field is then left out of
// every comparison.
//
//   field    lines
//   reports  report CAPTION TEXT / error-report CAPTION TEXT, in the order they were shown
//   clicks   click NAME -> CONTROLS / click-at X Y -> CONTROLS / type NAME TEXT, in order
//   stderr   stderr LINE, what the program wrote to standard error
//   state    state closed|waiting|ended|running, where the script came to rest
//   exit     exit N, the status the program ends with (now, or when the user closes it)
//   bounds   window ..., the main window's border, state and outer bounds
//   controls control NAME KIND shown|hidden L T W H TEXT said NAME, the script's controls as
//            shown, and what a screen reader calls each
//   files    dir NAME / file NAME size N fnv1a HASH mode rw|r- / link NAME -> TARGET
//
// Texts are shown with every byte outside printable ASCII escaped (\xNN), so Windows-1250 texts and
// UTF-8 names read the same wherever they come from. The caption of an error report is
// "{application}" when it is the program's own title, which differs between the programs.

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace installer::test {

enum class Settled { Waiting, Ended, Closed, Running };

class Observation {
  public:
    struct Line {
        std::string field;
        std::string text;
        bool operator==(const Line&) const = default;
    };

    // A fault report (no icon) or the window's report of an escaped error (error icon). The same
    // error report shown again right after itself counts once: a picture that cannot be loaded
    // fails every repaint, and how often a window repaints is the window system's business.
    void addReport(const std::string& caption, const std::string& text);
    void addErrorReport(const std::string& caption, const std::string& text);
    void addClick(const std::string& what, const std::vector<std::string>& reached);
    // Notes the click `what` and then carries it out: what the click made the script do comes
    // after it, as it happened, also where the window does it before its click call returns.
    void addClickCarriedOut(const std::string& what,
                            const std::function<std::vector<std::string>()>& click);
    void addTyping(const std::string& control, const std::string& text);
    // Standard error, split into lines; a line repeated right after itself counts once, as above.
    void addStandardError(const std::string& text);
    void setState(Settled state);
    void setExitStatus(int status);
    void setWindow(const std::string& windowLine);
    void addControl(const std::string& controlLine);
    // Every folder, file and link under `folder`, sorted by name.
    void addFilesOf(const std::filesystem::path& folder);

    const std::vector<Line>& lines() const { return lines_; }
    // The lines of every field but those named, one per line.
    std::string text(const std::set<std::string>& leftOut = {}) const;

  private:
    void add(const std::string& field, const std::string& text);
    void addUnlessRepeated(const std::string& field, const std::string& text);

    std::vector<Line> lines_;
};

// Every byte outside printable ASCII as \xNN, and a quote or backslash escaped, within quotes.
std::string quoted(const std::string& bytes);
const char* nameOf(Settled state);

// A readable difference between two canonical texts: the lines only one of them has, marked with
// the side they come from, in order.
std::string lineDifference(const std::string& left, const std::string& leftName,
                           const std::string& right, const std::string& rightName);

} // namespace installer::test
