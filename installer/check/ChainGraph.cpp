#include "check/ChainGraph.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <unordered_map>

namespace installer {

template <class StartsChain>
void ChainGraph::followChain(size_t first, const std::vector<std::vector<int32_t>>& successors,
                             const StartsChain& startsChain) {
    const auto chain = static_cast<int32_t>(lastOfChain_.size());
    chainSuccessors_.emplace_back();
    size_t step = first;
    for (int32_t index = 0;; ++index) {
        chainOf_[step] = chain;
        indexInChain_[step] = index;
        if (successors[step].size() != 1)
            break;
        const auto next = static_cast<size_t>(successors[step].front());
        if (chainOf_[next] >= 0 || startsChain(next))
            break;
        step = next;
    }
    lastOfChain_.push_back(step);
}

ChainGraph::ChainGraph(const std::vector<std::vector<int32_t>>& successors) {
    const size_t count = successors.size();
    std::vector<int32_t> predecessors(count, 0), onlyPredecessor(count, -1);
    for (size_t i = 0; i < count; ++i)
        for (const int32_t next : successors[i]) {
            ++predecessors[static_cast<size_t>(next)];
            onlyPredecessor[static_cast<size_t>(next)] = static_cast<int32_t>(i);
        }
    const auto startsChain = [&](size_t step) {
        const int32_t before = onlyPredecessor[step];
        return predecessors[step] != 1 || static_cast<size_t>(before) == step ||
               successors[static_cast<size_t>(before)].size() != 1;
    };
    chainOf_.assign(count, -1);
    indexInChain_.assign(count, 0);
    for (size_t i = 0; i < count; ++i)
        if (startsChain(i))
            followChain(i, successors, startsChain);
    for (size_t i = 0; i < count; ++i) // cycles that nothing enters
        if (chainOf_[i] < 0)
            followChain(i, successors, startsChain);
    for (size_t c = 0; c < lastOfChain_.size(); ++c)
        for (const int32_t next : successors[lastOfChain_[c]])
            chainSuccessors_[c].push_back(chainOf_[static_cast<size_t>(next)]);
    whole_.assign(lastOfChain_.size(), 0);
    firstDefinition_.assign(lastOfChain_.size(), -1);
}

std::vector<bool> ChainGraph::reachedFrom(const std::vector<size_t>& definers,
                                          const std::vector<size_t>& queries) {
    std::vector<int32_t> stack;
    for (const size_t d : definers) {
        const auto c = static_cast<size_t>(chainOf_[d]);
        if (firstDefinition_[c] < 0 || indexInChain_[d] < firstDefinition_[c]) {
            if (firstDefinition_[c] < 0)
                touched_.push_back(c);
            firstDefinition_[c] = indexInChain_[d];
        }
        stack.insert(stack.end(), chainSuccessors_[c].begin(), chainSuccessors_[c].end());
    }
    while (!stack.empty()) {
        const auto c = static_cast<size_t>(stack.back());
        stack.pop_back();
        if (whole_[c])
            continue;
        whole_[c] = 1;
        touched_.push_back(c);
        stack.insert(stack.end(), chainSuccessors_[c].begin(), chainSuccessors_[c].end());
    }
    std::vector<bool> answers;
    for (const size_t q : queries) {
        const auto c = static_cast<size_t>(chainOf_[q]);
        answers.push_back(whole_[c] ||
                          (firstDefinition_[c] >= 0 && firstDefinition_[c] < indexInChain_[q]));
    }
    for (const size_t c : touched_) {
        whole_[c] = 0;
        firstDefinition_[c] = -1;
    }
    touched_.clear();
    return answers;
}

// Chains are entered at their first step, but for the entries and sources themselves; a query is
// reached when an entry lies at or before it with no blocker from that entry up to the step before
// it.
std::vector<bool> ChainGraph::reachedAvoiding(const std::vector<size_t>& entries,
                                              const std::vector<size_t>& leftSources,
                                              const std::vector<size_t>& blockers,
                                              const std::vector<size_t>& queries) {
    std::unordered_map<int32_t, std::vector<int32_t>> blockersOf;
    std::unordered_map<int32_t, std::set<int32_t>> entriesOf;
    for (const size_t b : blockers)
        blockersOf[chainOf_[b]].push_back(indexInChain_[b]);
    for (auto& [chain, indices] : blockersOf)
        std::sort(indices.begin(), indices.end());
    // Whether a blocker lies in [from, to] of the chain.
    const auto blockedBetween = [&](int32_t chain, int32_t from, int32_t to) {
        const auto found = blockersOf.find(chain);
        if (found == blockersOf.end())
            return false;
        const auto it = std::lower_bound(found->second.begin(), found->second.end(), from);
        return it != found->second.end() && *it <= to;
    };
    std::vector<std::pair<int32_t, int32_t>> stack; // chain, entry index
    const auto enter = [&](int32_t chain, int32_t index) {
        if (entriesOf[chain].insert(index).second)
            stack.emplace_back(chain, index);
    };
    for (const size_t e : entries)
        enter(chainOf_[e], indexInChain_[e]);
    for (const size_t s : leftSources)
        enter(chainOf_[s], indexInChain_[s] + 1);
    while (!stack.empty()) {
        const auto [chain, index] = stack.back();
        stack.pop_back();
        const auto c = static_cast<size_t>(chain);
        if (blockedBetween(chain, index, lastIndexOf(c)))
            continue;
        for (const int32_t next : chainSuccessors_[c])
            enter(next, 0);
    }
    std::vector<bool> answers;
    for (const size_t q : queries) {
        const int32_t chain = chainOf_[q];
        const int32_t at = indexInChain_[q];
        // The last entry at or before the query has the fewest blockers in its way.
        bool reached = false;
        if (const auto found = entriesOf.find(chain); found != entriesOf.end()) {
            const auto after = found->second.upper_bound(at);
            reached =
                after != found->second.begin() && !blockedBetween(chain, *std::prev(after), at - 1);
        }
        answers.push_back(reached);
    }
    return answers;
}

} // namespace installer
