#include "check/ChainGraph.h"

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

} // namespace installer
