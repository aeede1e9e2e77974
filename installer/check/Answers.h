#pragma once
// Answers the questions the checker kept, once the whole script is read: one search per name and
// question over the chains of the walk's graph (ChainGraph), never one per command.

#include "check/Facts.h"
#include "check/ScriptWalk.h"

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

namespace installer {

// Definitions of names taken from variables: they may define any name of their space.
struct ComputedDefinitions {
    std::array<bool, kNameSpaces> anyNameDefined{};          // where a run goes or not
    std::array<std::vector<int32_t>, kNameSpaces> positions; // of those a run may reach
};

// Numbers each fact by its command's node, drops the questions where no run goes, and sets the
// answers of the rest; the facts are left sorted by name, definitions first.
void AnswerQuestions(std::deque<Fact>& facts, const ScriptWalk& walk,
                     const ComputedDefinitions& computed);

} // namespace installer
