// The cursor and the label search.

#include "script/Cursor.h"

#include <algorithm>
#include <cstring>

namespace installer {

namespace {
constexpr char kLineFeed = '\n';

// Does the label text at [begin, end) of the script equal `name`?
bool labelEquals(const ScriptText& text, int32_t begin, int32_t end, const Bytes& name) {
    if (static_cast<size_t>(end - begin) != name.size())
        return false;
    for (int32_t p = begin; p < end; ++p)
        if (text.at(p) != name[static_cast<size_t>(p - begin)])
            return false;
    return true;
}
} // namespace

void Cursor::load(std::unique_ptr<ScriptText> script) {
    script_ = std::move(script);
    labels_.reset();
    readPos_ = 1;
    atEnd_ = false;
}

// As ReadChar byte by byte up to the line feed, but a block at a time: comments and label lines
// are most of what a large script's reader skips.
void Cursor::SkipLine() {
    if (!script_ || readPos_ > script_->size()) {
        atEnd_ = true;
        return;
    }
    const int32_t lineFeed = script_->find(kLineFeed, readPos_);
    const int32_t next = lineFeed != 0 ? lineFeed + 1 : script_->size() + 1;
    noteWork(next - readPos_);
    readPos_ = next;
    if (lineFeed == 0)
        atEnd_ = true;
}

// A label is a line that starts with "^" right after a line feed; its text runs to the next
// carriage return. Labels lie within the first kLabelSearchLimit bytes, so the search reads the
// first block directly and hops from line feed to line feed; only a label's text may run on into
// later blocks.
bool Cursor::JumpToLabel(const Bytes& name) {
    if (name.empty() || !script_)
        return false;
    if (!labels_)
        buildLabelIndex();
    // A jump is work like reading the name: a loop made of jumps still lets the window breathe.
    noteWork(static_cast<int64_t>(name.size()) + 1);
    const auto target = labelTarget(name);
    if (!target)
        return false;
    readPos_ = *target;
    return true;
}

void Cursor::buildLabelIndex() {
    labels_.emplace();
    const ScriptText& text = *script_;
    const int32_t count = text.size();
    const int32_t scanEnd = std::min(kLabelSearchLimit, count); // last position a caret may have
    const char* data = text.firstBlock().data.data();           // position p is data[p - 1]
    int32_t from = 0; // index where the search for the next line feed starts
    while (from <= scanEnd - 2) {
        const auto* lineFeed =
            static_cast<const char*>(std::memchr(data + from, '\n', size_t(scanEnd - 1 - from)));
        if (!lineFeed)
            break;
        const auto caret = static_cast<int32_t>(lineFeed - data) + 2;
        from = caret - 1;
        if (data[caret - 1] != '^')
            continue;
        int32_t end = caret + 1; // the label text runs to the next carriage return
        while (end <= count && text.at(end) != '\r')
            ++end;
        noteWork(end - caret);
        // Past the carriage return and line feed that close the label line.
        const int32_t target = end + 2;
        if (static_cast<size_t>(end - caret - 1) <= LabelIndex::kLongestKey) {
            Bytes label;
            for (int32_t p = caret + 1; p < end; ++p)
                label.push_back(text.at(p));
            labels_->targets.emplace(std::move(label), target); // the first one stays
        } else {
            labels_->longLabels.push_back({caret + 1, end, target});
        }
        from = end; // the scan goes on after the label's carriage return
    }
}

std::optional<int32_t> Cursor::labelTarget(const Bytes& name) const {
    if (name.size() <= LabelIndex::kLongestKey) {
        const auto found = labels_->targets.find(name);
        if (found == labels_->targets.end())
            return std::nullopt;
        return found->second;
    }
    for (const auto& label : labels_->longLabels)
        if (labelEquals(*script_, label.begin, label.end, name))
            return label.target;
    return std::nullopt;
}

} // namespace installer
