#pragma once
// The findings of a check, kept small until the script is read: a place and a record of a few
// bytes each (a label's finding as its label line, its text made from that line), made into
// Findings and handed on in order of place once the check is done.
//
// Rules this file keeps: findings at the same place are handed on in the order they were made; a
// record is added after every record before it, so dropping the findings made since a mark drops
// the tail of both lists.

#include "Basics.h"
#include "Diagnostics.h"
#include "check/ScriptCheck.h"
#include "script/LineMap.h"
#include "script/ScriptBytes.h"

#include <cstdint>
#include <deque>
#include <string>

namespace installer {

// A script text as a message shows it: UTF-8, on one line, not too long, in single quotes.
std::string quoted(const Bytes& text);

class FindingLog {
  public:
    FindingLog(const ScriptBytes& bytes, const LineMap& lines) : bytes_(bytes), lines_(lines) {}

    // The command the findings made from now on are about (its letter's position); 0: none.
    void aboutCommand(int32_t position) { command_ = position; }

    void report(Severity severity, int32_t position, const std::string& text);
    void error(int32_t position, const std::string& text) {
        report(Severity::Error, position, text);
    }
    void warning(int32_t position, const std::string& text) {
        report(Severity::Warning, position, text);
    }
    // The label line at `caret`: no run reaches it; or its text is the same as that of the label
    // line at `first`, which jumps find instead.
    void labelNeverReached(int32_t caret);
    void labelDefinedAgain(int32_t caret, int32_t first);

    // What has been logged so far; dropSince forgets what was logged after it (a walk done again).
    struct Mark {
        size_t notes = 0;
        size_t records = 0;
    };
    Mark mark() const { return {notes_.size(), records_.size()}; }
    void dropSince(const Mark& mark);

    // Hands every finding to `each`, by place, and in the order they were made at one place.
    void handOn(const FindingSink& each);

  private:
    // A finding's kind, the first byte of its record: a text with the command it is about, or a
    // label's finding, whose text is made from the label line when it is handed on.
    enum class NoteKind : uint8_t { Error, Warning, LabelNeverReached, LabelDefinedAgain };
#pragma pack(push, 1)
    struct Note {
        int32_t position;
        uint64_t record; // where its record starts in records_
    };
#pragma pack(pop)

    void addNote(int32_t position, NoteKind kind, int32_t number);
    void addNumber(int32_t number);
    int32_t numberAt(size_t at) const;
    Finding findingOf(const Note& note) const;
    std::string neverReached(int32_t caret) const;

    const ScriptBytes& bytes_;
    const LineMap& lines_;
    int32_t command_ = 0;
    std::deque<Note> notes_;
    std::deque<char> records_;
};

} // namespace installer
