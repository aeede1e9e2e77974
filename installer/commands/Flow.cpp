// Jumps: labels are lines that start with "^" right after a line feed, searched from the start of
// the script at every jump, within its first 2048 bytes.

#include "script/TForm1.h"

#include <algorithm>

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

void TForm1::JumpToLabel(const Bytes& name) {
    if (name.empty() || !script_) {
        failed_ = 1;
        return;
    }
    const ScriptText& text = *script_;
    const int32_t count = text.size();
    const int32_t scanEnd = std::min(kLabelSearchLimit, count);
    int32_t p = 1;
    while (p <= scanEnd) {
        if (p == 1 || text.at(p) != '^' || text.at(p - 1) != '\n') {
            ++p;
            continue;
        }
        int32_t end = p + 1; // the label text runs to the next carriage return
        while (end <= count && text.at(end) != '\r')
            ++end;
        noteWork(end - p);
        if (labelEquals(text, p + 1, end, name)) {
            // Past the carriage return and line feed that close the label line.
            readPos_ = end + 2;
            noteWork(p);
            return;
        }
        p = end + 1;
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
