// Jumps: labels are lines that start with "^" right after a line feed, searched from the start of
// the script at every jump, within its first 2048 bytes.

#include "script/TForm1.h"

#include <algorithm>
#include <cstring>

namespace installer {

namespace {
constexpr int32_t kLabelSearchLimit = 2048;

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

// Labels lie within the first 2048 bytes, so the search reads the first block directly and hops
// from line feed to line feed; only a label's text may run on into later blocks.
void TForm1::JumpToLabel(const Bytes& name) {
    if (name.empty() || !script_) {
        failed_ = 1;
        return;
    }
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
        if (labelEquals(text, caret + 1, end, name)) {
            // Past the carriage return and line feed that close the label line.
            readPos_ = end + 2;
            noteWork(caret);
            return;
        }
        from = end; // the scan goes on after the label's carriage return
    }
    noteWork(scanEnd);
    failed_ = 1;
}

// j "label"
void TForm1::Jump() {
    Bytes label;
    CheckArgStart();
    ReadStrField('"', label);
    if (argumentsCutShort())
        return;
    JumpToLabel(label);
}

// i "first,second,label if equal,label if different"
void TForm1::CompareAndJump() {
    Bytes first, second, ifEqual, ifDifferent;
    CheckArgStart();
    ReadStrField(',', first);
    ReadStrField(',', second);
    ReadStrField(',', ifEqual);
    ReadStrField('"', ifDifferent);
    if (argumentsCutShort())
        return;
    JumpToLabel(first == second ? ifEqual : ifDifferent);
}

} // namespace installer
