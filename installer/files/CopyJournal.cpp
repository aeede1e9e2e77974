/*
 * Keeps one undo per finished copy, then either takes the copies back in reverse or lets the kept
 * originals go. Both ways turn a failure into a log line and carry on with the remaining entries.
 */
#include "files/CopyJournal.h"

#include "text/CodePage1250.h"

namespace installer {

std::string quotedScriptName(const Bytes& scriptName) {
    return "\"" + utf8FromWindows1250(scriptName) + "\"";
}

void CopyJournal::record(const Bytes& destination, std::unique_ptr<CopyUndo> undo) {
    // Only non-null undos are stored, because undoAll() and forgetAll() call through the pointer
    // without checking it.
    if (undo)
        entries_.push_back({destination, std::move(undo)});
}

std::vector<std::string> CopyJournal::undoAll() {
    std::vector<std::string> lines;
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
        const bool replaced = entry->undo->replacedAFile();
        const std::string why = entry->undo->undo();
        const std::string what = replaced ? "put back " : "removed ";
        lines.push_back(why.empty()
                            ? "undone: " + what + quotedScriptName(entry->destination)
                            : "not undone: " + quotedScriptName(entry->destination) + ": " + why);
    }
    // Entries whose undo failed are dropped too, so a second call retries nothing and returns no
    // lines.
    entries_.clear();
    return lines;
}

std::vector<std::string> CopyJournal::forgetAll() {
    std::vector<std::string> lines;
    for (Entry& entry : entries_) {
        const std::string why = entry.undo->forget();
        if (!why.empty())
            lines.push_back("the original of " + quotedScriptName(entry.destination) +
                            " kept aside could not be removed: " + why);
    }
    entries_.clear();
    return lines;
}

} // namespace installer
