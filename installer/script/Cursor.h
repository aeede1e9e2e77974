#pragma once
// The read position over the loaded script: the next byte, the end of the script and the search
// for labels. The cursor owns the script text; every byte the interpreter reads
// comes through ReadChar.

#include "Basics.h"
#include "script/ScriptText.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace installer {

class Cursor {
  public:
    // Labels are found only this far into the script: a caret beyond it is never searched.
    static constexpr int32_t kLabelSearchLimit = 2048;

    Cursor() = default;
    // Starts at the first byte. A cursor without a script is at no position at all.
    void load(std::unique_ptr<ScriptText> script);
    bool hasScript() const { return script_ != nullptr; }

    // Hands out the byte at the read position and moves on. At the end nothing is delivered,
    // `ch` keeps its value and atEnd() becomes true for good. Inline: every byte a run or the
    // check reads comes through here.
    void ReadChar(char& ch) {
        if (!script_ || readPos_ > script_->size()) {
            atEnd_ = true;
            return;
        }
        ch = script_->at(readPos_);
        ++readPos_;
        ++workDone_;
    }
    // Reads up to and including the next line feed (or the end).
    void SkipLine();
    // Moves the read position to the line after the label line "^name"; false, with the position
    // unchanged, when there is no such label where labels are searched.
    bool JumpToLabel(const Bytes& name);
    // Goes back to reading at `readPos`, also after the end was met: for a reader that follows
    // several paths through one script (the checker).
    void resumeAt(int32_t readPos) {
        readPos_ = readPos;
        atEnd_ = false;
    }

    bool atEnd() const { return atEnd_; }
    int32_t readPos() const { return readPos_; }
    const ScriptText* script() const { return script_.get(); }

    // How much reading was done: bytes read and positions scanned for labels. A long run uses it to
    // decide when to let the window breathe; others may add work of theirs.
    int64_t workDone() const { return workDone_; }
    void noteWork(int64_t amount) { workDone_ += amount; }

  private:
    // Where each label line's successor starts. The script never changes once loaded, so the
    // labels are found once, at the first jump, with the same rules as a search from the top:
    // within the first kLabelSearchLimit bytes, the first of equal names wins.
    struct LabelIndex {
        static constexpr size_t kLongestKey = 4096;
        std::unordered_map<Bytes, int32_t> targets; // label text -> read position after it
        // Labels too long to be keys (their text may run far on): begin and end of the text, and
        // the target, in script order.
        struct Long {
            int32_t begin, end, target;
        };
        std::vector<Long> longLabels;
    };
    void buildLabelIndex();
    std::optional<int32_t> labelTarget(const Bytes& name) const;

    std::unique_ptr<ScriptText> script_;
    std::optional<LabelIndex> labels_;
    int32_t readPos_ = 1;
    bool atEnd_ = false;
    int64_t workDone_ = 0;
};

} // namespace installer
