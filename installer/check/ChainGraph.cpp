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
            ways[next] = static_cast<uint8_t>(std::min(ways[next] + 1, 2));
        });
    for (size_t node = 0; node < count; ++node) {
        const bool continues =
            node > 0 && ways[node] == 1 && walk.onlyFallsToNext(node - 1, withClicks);
        if (!continues) {
            chainStarts_.insert(node);
            firstOfChain_.push_back(static_cast<uint32_t>(node));
        }
    }
    firstOfChain_.push_back(static_cast<uint32_t>(count));
    chainStarts_.freeze();
    whole_.assign(firstOfChain_.size() - 1, 0);
    firstDefinition_.assign(firstOfChain_.size() - 1, -1);
}

std::vector<bool> ChainGraph::reachedFrom(const std::vector<uint32_t>& definers,
                                          const std::vector<uint32_t>& queries) {
    std::vector<size_t> stack;
    for (const size_t d : definers) {
        const size_t c = chainOf(d);
        if (firstDefinition_[c] < 0 || indexInChain(d) < firstDefinition_[c]) {
            if (firstDefinition_[c] < 0)
                touched_.push_back(c);
            firstDefinition_[c] = indexInChain(d);
        }
        forEachNextChain(c, [&](size_t next) { stack.push_back(next); });
    }
    while (!stack.empty()) {
        const size_t c = stack.back();
        stack.pop_back();
        if (whole_[c])
            continue;
        whole_[c] = 1;
        touched_.push_back(c);
        forEachNextChain(c, [&](size_t next) {
            if (!whole_[next])
                stack.push_back(next);
        });
    }
    std::vector<bool> answers;
    answers.reserve(queries.size());
    for (const size_t q : queries) {
        const size_t c = chainOf(q);
        answers.push_back(whole_[c] ||
                          (firstDefinition_[c] >= 0 && firstDefinition_[c] < indexInChain(q)));
    }
    for (const size_t c : touched_) {
        whole_[c] = 0;
        firstDefinition_[c] = -1;
    }
    touched_.clear();
    return answers;
}

// Chains are entered at their first node, but for the entries and sources themselves; a query is
// reached when an entry lies at or before it with no blocker from that entry up to the node before
// it.
std::vector<bool> ChainGraph::reachedAvoiding(const std::vector<uint32_t>& entries,
                                              const std::vector<uint32_t>& leftSources,
                                              const std::vector<uint32_t>& blockers,
                                              const std::vector<uint32_t>& queries) {
    std::unordered_map<size_t, std::vector<int32_t>> blockersOf;
    std::unordered_map<size_t, std::set<int32_t>> entriesOf;
    for (const size_t b : blockers)
        blockersOf[chainOf(b)].push_back(indexInChain(b));
    for (auto& [chain, indices] : blockersOf)
        std::sort(indices.begin(), indices.end());
    // Whether a blocker lies in [from, to] of the chain.
    const auto blockedBetween = [&](size_t chain, int32_t from, int32_t to) {
        const auto found = blockersOf.find(chain);
        if (found == blockersOf.end())
            return false;
        const auto it = std::lower_bound(found->second.begin(), found->second.end(), from);
        return it != found->second.end() && *it <= to;
    };
    std::vector<std::pair<size_t, int32_t>> stack; // chain, entry index
    const auto enter = [&](size_t chain, int32_t index) {
        if (entriesOf[chain].insert(index).second)
            stack.emplace_back(chain, index);
    };
    for (const size_t e : entries)
        enter(chainOf(e), indexInChain(e));
    for (const size_t s : leftSources) {
        const size_t chain = chainOf(s);
        if (indexInChain(s) < lastIndexOf(chain))
            enter(chain, indexInChain(s) + 1);
        else
            forEachNextChain(chain, [&](size_t next) { enter(next, 0); });
    }
    while (!stack.empty()) {
        const auto [chain, index] = stack.back();
        stack.pop_back();
        if (blockedBetween(chain, index, lastIndexOf(chain)))
            continue;
        forEachNextChain(chain, [&](size_t next) { enter(next, 0); });
    }
    std::vector<bool> answers;
    answers.reserve(queries.size());
    for (const size_t q : queries) {
        const size_t chain = chainOf(q);
        const int32_t at = indexInChain(q);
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
