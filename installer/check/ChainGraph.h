#pragma once
// The graph of the walk's nodes cut into chains: runs of nodes, consecutive by position, that
// follow one another with no way in but at the first and no way out but at the last. A name
// defined in a chain reaches the rest of that chain and every chain after it, so the search for one
// name visits chains, not nodes: a script of a megabyte holds tens of thousands of nodes but only
// as many chains as its labels allow.

#include "check/PositionSet.h"
#include "check/ScriptWalk.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <unordered_map>
#include <vector>

namespace installer {

class ChainGraph {
  public:
    // With clicks, a reached wait leads to the labels of the bindings; without, it leads nowhere.
    ChainGraph(const ScriptWalk& walk, bool withClicks);

    // Marks what some path from one of the definers (leaving it) reaches: reached() answers for
    // each node until the next search. `forEachDefiner(f)` calls f(node) for each definer.
    template <class ForEachDefiner> void searchFrom(const ForEachDefiner& forEachDefiner) {
        clearMarks();
        std::vector<size_t> stack;
        forEachDefiner([&](size_t definer) { markDefinition(definer, stack); });
        spread(stack);
    }
    bool reached(size_t node) const {
        const size_t c = chainOf(node);
        return whole_[c] || (firstDefinition_[c] >= 0 && firstDefinition_[c] < indexInChain(node));
    }

    // Whether a blocker lies among the nodes [first, last].
    using Blocked = std::function<bool(uint32_t first, uint32_t last)>;
    // Marks what some path reaches that starts at one of `entries` (the node itself included), or
    // right after one of the sources (the node left), without passing a blocker on the way (a
    // blocker at the query itself does not count: a command reads before it writes):
    // reachedAvoiding() answers for each node until the next search.
    template <class ForEachSource>
    void searchAvoiding(const std::vector<uint32_t>& entries, const ForEachSource& forEachSource,
                        Blocked blocked) {
        blocked_ = std::move(blocked);
        entriesOf_.clear();
        std::vector<std::pair<size_t, int32_t>> stack;
        for (const size_t e : entries)
            enter(chainOf(e), indexInChain(e), stack);
        forEachSource([&](size_t source) { enterAfter(source, stack); });
        spreadAvoiding(stack);
    }
    bool reachedAvoiding(size_t node) const;

  private:
    size_t chainOf(size_t node) const { return chainStarts_.rank(node + 1) - 1; }
    int32_t indexInChain(size_t node) const {
        return static_cast<int32_t>(node - firstOfChain_[chainOf(node)]);
    }
    int32_t lastIndexOf(size_t chain) const {
        return static_cast<int32_t>(firstOfChain_[chain + 1] - 1 - firstOfChain_[chain]);
    }
    template <class F> void forEachNextChain(size_t chain, F&& f) const {
        walk_.forEachSuccessor(firstOfChain_[chain + 1] - 1, withClicks_,
                               [&](size_t next) { f(chainOf(next)); });
    }

    const ScriptWalk& walk_;
    bool withClicks_;
    PositionSet chainStarts_;            // node indices that start a chain
    std::vector<uint32_t> firstOfChain_; // and one past the last node
    // Whether a blocker lies in [from, to] of the chain.
    bool blockedBetween(size_t chain, int32_t from, int32_t to) const;
    void clearMarks();
    void markDefinition(size_t definer, std::vector<size_t>& stack);
    void spread(std::vector<size_t>& stack);
    void enter(size_t chain, int32_t index, std::vector<std::pair<size_t, int32_t>>& stack);
    void enterAfter(size_t source, std::vector<std::pair<size_t, int32_t>>& stack);
    void spreadAvoiding(std::vector<std::pair<size_t, int32_t>>& stack);

    // What the last search found, cleared where it was touched.
    std::vector<char> whole_;
    std::vector<int32_t> firstDefinition_;
    std::vector<size_t> touched_;
    Blocked blocked_;
    std::unordered_map<size_t, std::set<int32_t>> entriesOf_; // chain -> indices entered at
};

} // namespace installer
