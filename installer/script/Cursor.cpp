// Start-up, the cursor over the script, and the two fault reports.

#include "commands/FileCopy.h"
#include "script/TForm1.h"
#include "script/Texts.h"

#include <cstdio>
#include <memory>
#include <string>

namespace installer {

namespace {
constexpr char kLineFeed = '\n';
// Positions are 32-bit; a larger install.ini is treated as one that cannot be read.
constexpr long long kLargestScript = 1LL << 30;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
} // namespace

TForm1::TForm1(Platform& platform, int64_t workBetweenEvents)
    : platform_(platform), workBetweenEvents_(workBetweenEvents > 0 ? workBetweenEvents : 1),
      copyFile_(copyFileContents) {}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    initialiseState();
    LoadScript();
}

void TForm1::FormCreateFromBytes(std::string_view script) {
    initialiseState();
    auto text = std::make_unique<ScriptText>();
    text->append(script);
    text->appendEmptyBlockIfFull();
    script_ = std::move(text);
}

void TForm1::initialiseState() {
    platform_.setLeft(0);
    platform_.setTop(0);
    pictureX_ = 0;
    pictureY_ = 0;
    pictureFile_.clear();
    pictureBroken_ = false;
    intVars_ = std::make_unique<VariableList<int32_t>>();
    strVars_ = std::make_unique<VariableList<Bytes>>();
    objekList_ = std::make_unique<ObjekList>();
    atEnd_ = 0;
    waiting_ = 0;
    failed_ = 0;
    lineNo_ = 1;
    readPos_ = 1;
}

// The picture lives in the platform, which frees it with the window.
void TForm1::FormDestroy() {}

// The script is only ever read, so it is opened for reading alone: a read-only install.ini (on a
// CD, say) runs like any other. A read error counts as a missing file: a half-read script must not
// run.
void TForm1::LoadScript() {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen("install.ini", "rb"));
    if (!file) {
        ReportScriptMissing();
        return;
    }
    auto text = std::make_unique<ScriptText>();
    std::string buffer(ScriptBlock::kSize, '\0');
    long long total = 0;
    for (;;) {
        const size_t got = std::fread(buffer.data(), 1, buffer.size(), file.get());
        total += static_cast<long long>(got);
        if (std::ferror(file.get()) || total > kLargestScript) {
            ReportScriptMissing();
            return;
        }
        text->append(std::string_view(buffer.data(), got));
        if (got < buffer.size())
            break;
    }
    text->appendEmptyBlockIfFull();
    script_ = std::move(text);
}

// At the end nothing is delivered and `ch` keeps its value; callers test atEnd.
void TForm1::ReadChar(char& ch) {
    if (readPos_ > script_->size()) {
        atEnd_ = 1;
        return;
    }
    ch = script_->at(readPos_);
    ++readPos_;
    noteWork(1);
}

void TForm1::SkipLine() {
    char ch = 0;
    do {
        ReadChar(ch);
    } while (!atEnd_ && !failed_ && ch != kLineFeed);
    countLine();
}

void TForm1::ReportScriptMissing() {
    platform_.messageBox(texts::kScriptMissing, texts::kErrorCaption, MessageIcon::None);
    platform_.close();
}

// The program's one fault report: marked as made before the box opens, so that the ticks arriving
// while it is shown run nothing.
void TForm1::ReportLineError(int32_t line) {
    if (reported_)
        return;
    reported_ = true;
    platform_.messageBox(texts::kLineError + std::to_string(line), texts::kErrorCaption,
                         MessageIcon::None);
    platform_.close();
}

} // namespace installer
