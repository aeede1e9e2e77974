#pragma once
// The graph of steps cut into chains: runs of steps that follow one another with no way in but at
// the first and no way out but at the last. A name defined in a chain reaches the rest of that
// chain and every chain after it, so the search for one name visits chains, not steps: a script
// of a megabyte holds tens of thousands of steps but only as many chains as its labels allow.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace installer {

class ChainGraph {
  public:
    // `successors`: the steps that may follow each step, by index.
    explicit ChainGraph(const std::vector<std::vector<int32_t>>& successors);

    // For each of `queries`: whether some path from one of `definers` (leaving it) reaches it.
    std::vector<bool> reachedFrom(const std::vector<size_t>& definers,
                                  const std::vector<size_t>& queries);

    // For each of `queries`: whether some path that starts at one of `entries` (the step itself
    // included), or right after one of `leftSources` (the step left), reaches it without passing
    // a step of `blockers` on the way (a blocker at the query itself does not count: a step reads
    // before it writes).
    std::vector<bool> reachedAvoiding(const std::vector<size_t>& entries,
                                      const std::vector<size_t>& leftSources,
                                      const std::vector<size_t>& blockers,
                                      const std::vector<size_t>& queries);

  private:
    int32_t lastIndexOf(size_t chain) const { return indexInChain_[lastOfChain_[chain]]; }

    template <class StartsChain>
    void followChain(size_t first, const std::vector<std::vector<int32_t>>& successors,
                     const StartsChain& startsChain);

    std::vector<int32_t> chainOf_, indexInChain_;
    std::vector<size_t> lastOfChain_;
    std::vector<std::vector<int32_t>> chainSuccessors_;
    // Scratch of one search, cleared where it was touched.
    std::vector<char> whole_;
    std::vector<int32_t> firstDefinition_;
    std::vector<size_t> touched_;
};

} // namespace installer
