// The findings log (see FindingLog.h).

#include "check/FindingLog.h"

#include "script/Cursor.h"
#include "text/CodePage1250.h"

#include <algorithm>
#include <utility>

namespace installer {

namespace {
// Counted in bytes of the script text, before line ends are made visible and before the change to
// UTF-8.
constexpr size_t kLongestQuote = 60;
} // namespace

// The cut comes before the conversion: Windows-1250 has one byte per character, so no character is
// split, as could happen in UTF-8. A text of 61 bytes shows its first 60 and then three dots.
std::string quoted(const Bytes& text) {
    Bytes shown = lineEndsShown(text.substr(0, kLongestQuote));
    if (text.size() > kLongestQuote)
        shown += "...";
    return "'" + utf8FromWindows1250(shown) + "'";
}

// Writes four bytes, lowest first, whatever the machine's byte order: 258 becomes 2, 1, 0, 0.
// numberAt reads them back in the same order.
void FindingLog::addNumber(int32_t number) {
    for (int shift = 0; shift < 32; shift += 8)
        records_.push_back(static_cast<char>(static_cast<uint32_t>(number) >> shift));
}

int32_t FindingLog::numberAt(size_t at) const {
    uint32_t number = 0;
    for (int i = 0; i < 4; ++i)
        number |= uint32_t{static_cast<uint8_t>(records_[at + static_cast<size_t>(i)])} << (8 * i);
    return static_cast<int32_t>(number);
}

// The note takes the size of records_ as its record's start, so it must be added before the kind
// byte.
void FindingLog::addNote(int32_t position, NoteKind kind, int32_t number) {
    notes_.push_back(Note{position, uint64_t{records_.size()}});
    records_.push_back(static_cast<char>(kind));
    addNumber(number);
}

// The record is a kind byte, four bytes of command, four of length, then the text: 14 bytes for a
// text of 5. findingOf reads at these offsets, 1, 5 and 9, so both must change together.
void FindingLog::report(Severity severity, int32_t position, const std::string& text) {
    addNote(position, severity == Severity::Error ? NoteKind::Error : NoteKind::Warning, command_);
    addNumber(static_cast<int32_t>(text.size()));
    records_.insert(records_.end(), text.begin(), text.end());
}

void FindingLog::labelNeverReached(int32_t caret) {
    addNote(caret, NoteKind::LabelNeverReached, 0);
}

void FindingLog::labelDefinedAgain(int32_t caret, int32_t first) {
    addNote(caret, NoteKind::LabelDefinedAgain, first);
}

// Works only before handOn, whose sorting ends the match between the tail of notes_ and the latest
// findings.
void FindingLog::dropSince(const Mark& mark) {
    notes_.resize(mark.notes);
    records_.resize(mark.records);
}

// std::sort does not keep equal elements in order, so the record's start breaks ties: a later
// finding has a higher start. The records themselves stay where they are.
void FindingLog::handOn(const FindingSink& each) {
    std::sort(notes_.begin(), notes_.end(), [](const Note& a, const Note& b) {
        // Copies: a packed note's members may not be bound to references.
        return std::pair(int32_t{a.position}, uint64_t{a.record}) <
               std::pair(int32_t{b.position}, uint64_t{b.record});
    });
    for (const Note& note : notes_)
        each(findingOf(note));
}

// The number after the kind is the command for a text, but the first label's position for a label
// defined again. Label findings keep command 0.
Finding FindingLog::findingOf(const Note& note) const {
    const auto [line, column] = lines_.lineAndColumn(note.position);
    const size_t at = note.record;
    const auto kind = static_cast<NoteKind>(records_[at]);
    const int32_t number = numberAt(at + 1);
    Finding finding{line, column, Severity::Warning, {}, 0};
    switch (kind) {
    case NoteKind::Error:
    case NoteKind::Warning: {
        finding.severity = kind == NoteKind::Error ? Severity::Error : Severity::Warning;
        finding.command = number;
        const size_t length = static_cast<size_t>(numberAt(at + 5));
        const auto text = records_.begin() + static_cast<std::ptrdiff_t>(at + 9);
        finding.text.assign(text, text + static_cast<std::ptrdiff_t>(length));
        break;
    }
    case NoteKind::LabelNeverReached:
        finding.text = neverReached(note.position);
        break;
    case NoteKind::LabelDefinedAgain:
        finding.text = "label " + quoted(bytes_.labelText(note.position)) +
                       " is defined again; jumps go to the first, on line " +
                       std::to_string(lines_.lineAndColumn(number).first);
        break;
    }
    return finding;
}

std::string FindingLog::neverReached(int32_t caret) const {
    std::string text = "label " + quoted(bytes_.labelText(caret)) + " is never reached";
    // The limit is explained only for a label beyond it; one exactly at the limit gets the short
    // text.
    if (caret > Cursor::kLabelSearchLimit)
        text += " (labels are found only in the first " +
                std::to_string(Cursor::kLabelSearchLimit) + " bytes)";
    return text;
}

} // namespace installer
