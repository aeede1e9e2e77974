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
#include <vector>

namespace installer {

class ChainGraph {
  public:
    // With clicks, a reached wait leads to the labels of the bindings; without, it leads nowhere.
    ChainGraph(const ScriptWalk& walk, bool withClicks);

    // For each of `queries`: whether some path from one of `definers` (leaving it) reaches it.
    std::vector<bool> reachedFrom(const std::vector<uint32_t>& definers,
                                  const std::vector<uint32_t>& queries);

    // For each of `queries`: whether some path that starts at one of `entries` (the node itself
    // included), or right after one of `leftSources` (the node left), reaches it without passing
    // a node of `blockers` on the way (a blocker at the query itself does not count: a command
    // reads before it writes).
    std::vector<bool> reachedAvoiding(const std::vector<uint32_t>& entries,
                                      const std::vector<uint32_t>& leftSources,
                                      const std::vector<uint32_t>& blockers,
                                      const std::vector<uint32_t>& queries);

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
    // Scratch of one search, cleared where it was touched.
    std::vector<char> whole_;
    std::vector<int32_t> firstDefinition_;
    std::vector<size_t> touched_;
};

} // namespace installer
