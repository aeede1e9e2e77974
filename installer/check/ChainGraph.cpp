/*
 * Tells which nodes of the walk a search reaches, working on chains of consecutive nodes instead
 * of single ones. The constructor cuts the nodes into chains once; searches then reuse them. A
 * plain search marks chains as reached whole or from their first definition on, while an avoiding
 * search keeps the indices at which each chain was entered and asks blocked_ what lies in between.
 */
#include "check/ChainGraph.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <unordered_map>

namespace installer {

ChainGraph::ChainGraph(const ScriptWalk& walk, bool withClicks)
    : walk_(walk), withClicks_(withClicks), chainStarts_(walk.nodeCount()) {
    const size_t count = walk.nodeCount();
    // How many ways lead into each node, counted up to two.
    std::vector<uint8_t> ways(count, 0);
    for (size_t node = 0; node < count; ++node)
        walk.forEachSuccessor(node, withClicks, [&](size_t next) {
            // Capped at two, since only "exactly one" matters and a count of many jumps would not
            // fit the byte.
            ways[next] = static_cast<uint8_t>(std::min(ways[next] + 1, 2));
        });
    for (size_t node = 0; node < count; ++node) {
        // The single way in must be the fall from the node before. If 0 falls to 1 and 1 to 2, but
        // 5 also jumps to 2, a new chain starts at 2.
        const bool continues = node > 0 && ways[node] == 1 && walk.onlyFallsToNext(node - 1);
        if (!continues)
            chainStarts_.insert(node);
    }
    chainStarts_.freeze();
    firstOfChain_.reserve(chainStarts_.size() + 1);
    chainStarts_.forEach(
        [this](size_t node) { firstOfChain_.push_back(static_cast<uint32_t>(node)); });
    // A closing entry one past the last node, hence the size minus one for the number of chains
    // below.
    firstOfChain_.push_back(static_cast<uint32_t>(count));
    whole_.assign(firstOfChain_.size() - 1, 0);
    firstDefinition_.assign(firstOfChain_.size() - 1, -1);
}

void ChainGraph::clearMarks() {
    // Resets just the chains the last search marked, so a small search stays cheap in a long
    // script.
    for (const size_t c : touched_) {
        whole_[c] = 0;
        firstDefinition_[c] = -1;
    }
    touched_.clear();
}

void ChainGraph::markDefinition(size_t definer, std::vector<size_t>& stack) {
    const size_t c = chainOf(definer);
    // The earliest definition decides for its chain: after indices 5 and 2, 2 is kept.
    if (firstDefinition_[c] < 0 || indexInChain(definer) < firstDefinition_[c]) {
        if (firstDefinition_[c] < 0)
            touched_.push_back(c);
        firstDefinition_[c] = indexInChain(definer);
    }
    // The definer's own chain is not marked whole; nodes before the definition are reached only if
    // a way leads back, which spread finds.
    forEachNextChain(c, [&](size_t next) { stack.push_back(next); });
}

void ChainGraph::spread(std::vector<size_t>& stack) {
    while (!stack.empty()) {
        const size_t c = stack.back();
        stack.pop_back();
        // A chain may be stacked several times before its turn; this check also ends loops.
        if (whole_[c])
            continue;
        whole_[c] = 1;
        touched_.push_back(c);
        forEachNextChain(c, [&](size_t next) {
            if (!whole_[next])
                stack.push_back(next);
        });
    }
}

bool ChainGraph::blockedBetween(size_t chain, int32_t from, int32_t to) const {
    // An empty range has no blocker, as when the query is the entry itself.
    if (from > to)
        return false;
    const uint32_t first = firstOfChain_[chain];
    return blocked_(first + static_cast<uint32_t>(from), first + static_cast<uint32_t>(to));
}

// Chains are entered at their first node, but for the entries and sources themselves; a query is
// reached when an entry lies at or before it with no blocker from that entry up to the node before
// it.
void ChainGraph::enter(size_t chain, int32_t index,
                       std::vector<std::pair<size_t, int32_t>>& stack) {
    // Each index is stacked once per chain, which ends the search on loops.
    if (entriesOf_[chain].insert(index).second)
        stack.emplace_back(chain, index);
}

void ChainGraph::enterAfter(size_t source, std::vector<std::pair<size_t, int32_t>>& stack) {
    const size_t chain = chainOf(source);
    if (indexInChain(source) < lastIndexOf(chain))
        enter(chain, indexInChain(source) + 1, stack);
    else
        forEachNextChain(chain, [&](size_t next) { enter(next, 0, stack); });
}

void ChainGraph::spreadAvoiding(std::vector<std::pair<size_t, int32_t>>& stack) {
    while (!stack.empty()) {
        const auto [chain, index] = stack.back();
        stack.pop_back();
        // A blocker anywhere up to the chain's last node stops the way out, but the entry stays
        // recorded for queries before it.
        if (blockedBetween(chain, index, lastIndexOf(chain)))
            continue;
        forEachNextChain(chain, [&](size_t next) { enter(next, 0, stack); });
    }
}

bool ChainGraph::reachedAvoiding(size_t node) const {
    const size_t chain = chainOf(node);
    const int32_t at = indexInChain(node);
    // The last entry at or before the query has the fewest blockers in its way.
    const auto found = entriesOf_.find(chain);
    if (found == entriesOf_.end())
        return false;
    const auto after = found->second.upper_bound(at);
    // With entries at 0 and 4 and a blocker at 2, index 5 is reached from 4, index 3 is not, and 2
    // itself is.
    return after != found->second.begin() && !blockedBetween(chain, *std::prev(after), at - 1);
}

} // namespace installer
