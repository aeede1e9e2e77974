#pragma once
// Makes the findings the answered facts call for, command by command, once the whole script is
// read; a command is read again (ScriptWalk::readStepAt) only when a finding about it is made.
//
// Rules this part relies on: the facts are sorted here by node, then questions about a field's
// role before those about references, by field, then by kind, so a pair of Facts.h (o1's NewMade
// and NewComponent, a1's BindControl and ClickAction) lies next to each other, first half first;
// it is asserted where a pair is decided.

#include "check/Facts.h"
#include "check/FindingLog.h"
#include "check/ScriptWalk.h"

#include <cstdint>
#include <deque>
#include <string>

namespace installer {

// A binding of a control that its straight run bound before, with no control made or deleted in
// between (RunMemo::firstBinding): it takes the answers of that first binding, but that its click
// action now exists. Kept as a pair of places instead of two questions: pages of bindings read one
// after the other would otherwise keep twice their size.
#pragma pack(push, 1)
struct BindingAgain {
    int32_t position; // of the binding again
    int32_t first;    // of the first binding in its run
};
#pragma pack(pop)

// Whether o1 may make a control of the type written (1 or 2).
bool isControlType(const Bytes& value);

// A variable or a control as findings name it ("integer variable 'n'").
std::string describeName(NameSpace space, const Bytes& name);

// Drops the definitions from `facts` and makes the findings of the questions and of `again` into
// `log`.
void DecideFindings(std::deque<Fact>& facts, const std::deque<BindingAgain>& again,
                    ScriptWalk& walk, FindingLog& log);

} // namespace installer
