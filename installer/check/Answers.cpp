// The searches that answer the checker's questions (see Answers.h).

#include "check/Answers.h"

#include "check/ChainGraph.h"

#include <algorithm>
#include <optional>
#include <tuple>

namespace installer {

namespace {

class QuestionAnswers {
  public:
    QuestionAnswers(std::deque<Fact>& facts, const ScriptWalk& walk,
                    const ComputedDefinitions& computed)
        : facts_(facts), walk_(walk), computed_(computed) {}

    bool everDefined(NameSpace space, const std::array<bool, kNameSpaces>& defined) const {
        const auto s = static_cast<size_t>(space);
        return computed_.anyNameDefined[s] || defined[s];
    }

    // One search per name and question, over the chains of the graph.
    void answerAll() {
        for (Fact& fact : facts_)
            fact.position =
                static_cast<uint32_t>(walk_.nodeAt(static_cast<int32_t>(fact.position)));
        for (size_t s = 0; s < kNameSpaces; ++s)
            for (const int32_t position : computed_.positions[s]) {
                const auto node = static_cast<uint32_t>(walk_.nodeAt(position));
                if (walk_.reachable(node))
                    reachedComputedDefiners_[s].push_back(node);
            }
        for (auto& nodes : reachedComputedDefiners_)
            std::sort(nodes.begin(), nodes.end());
        // Questions where no run goes decide nothing; what they took is given back before the
        // searches take theirs.
        facts_.erase(std::remove_if(facts_.begin(), facts_.end(),
                                    [this](const Fact& fact) {
                                        return decidesOnlyWhenReached(fact.kind()) &&
                                               !walk_.reachable(fact.position);
                                    }),
                     facts_.end());
        facts_.shrink_to_fit();
        // Within a name and space its definitions first, by node: the searches look them up
        // there, with no list of their own.
        std::sort(facts_.begin(), facts_.end(), [](const Fact& a, const Fact& b) {
            const auto order = [](const Fact& f) {
                // Copies: a packed fact's members may not be bound to references.
                return std::tuple(uint32_t{f.name}, !defines(f.kind()), uint32_t{f.position});
            };
            return order(a) < order(b);
        });
        for (auto group = facts_.begin(); group != facts_.end();) {
            auto end = group;
            while (end != facts_.end() && end->name / kNameSpaces == group->name / kNameSpaces)
                ++end;
            answerName(group, end);
            group = end;
        }
    }

    using FactIterator = std::deque<Fact>::iterator;

    // The definitions of a name in one space that a run reaches, by node, with the definitions of
    // any name in that space.
    struct Definers {
        FactIterator begin, end; // definitions only, by node; unreached ones are skipped
        const std::vector<uint32_t>* computed;
        const ScriptWalk* walk;

        bool empty() const { return begin == end && computed->empty(); }
        template <class F> void operator()(F&& f) const {
            for (auto fact = begin; fact != end; ++fact)
                if (walk->reachable(fact->position))
                    f(fact->position);
            for (const uint32_t node : *computed)
                f(node);
        }
        // Whether one lies among the nodes [first, last]. An unreached definition in between does
        // not matter: no path from the start comes through it.
        bool among(uint32_t first, uint32_t last) const {
            const auto fact = std::lower_bound(
                begin, end, first, [](const Fact& f, uint32_t node) { return f.position < node; });
            if (fact != end && fact->position <= last)
                return true;
            const auto node = std::lower_bound(computed->begin(), computed->end(), first);
            return node != computed->end() && *node <= last;
        }
        ChainGraph::Blocked blocked() const {
            return [this](uint32_t first, uint32_t last) { return among(first, last); };
        }
    };

    // The facts of one name, in all its spaces, ordered by space.
    void answerName(FactIterator begin, FactIterator end) {
        std::array<Definers, kNameSpaces> definers;
        for (size_t s = 0; s < kNameSpaces; ++s)
            definers[s] = Definers{end, end, &reachedComputedDefiners_[s], &walk_};
        std::array<bool, kNameSpaces> defined{};
        bool questions = false;
        for (auto fact = begin; fact != end;) {
            const size_t space = fact->name % kNameSpaces;
            auto to = fact;
            while (to != end && to->name == fact->name && defines(to->kind())) {
                questions = questions || to->kind() != FactKind::Definition;
                ++to;
            }
            definers[space].begin = fact;
            definers[space].end = to;
            defined[space] = to != fact;
            while (to != end && to->name == fact->name) {
                questions = true;
                ++to;
            }
            fact = to;
        }
        if (!questions)
            return;
        const bool onlyAString =
            !everDefined(NameSpace::Int, defined) && everDefined(NameSpace::Str, defined);
        for (auto from = begin; from != end;) {
            auto to = from;
            while (to != end && to->name == from->name)
                ++to;
            answerSpace(from, to, definers, onlyAString);
            from = to;
        }
    }

    // Calls f(fact) for the questions of [begin, end) that a run reaches and `ask` picks.
    template <class Picks, class F>
    void forEachQuestion(FactIterator begin, FactIterator end, const Picks& ask, F&& f) const {
        for (auto fact = begin; fact != end; ++fact)
            if (fact->kind() != FactKind::Definition && walk_.reachable(fact->position) &&
                ask(fact->kind()))
                f(*fact);
    }
    // Sets `answer` on the questions `ask` picks whose node `reached` says yes to.
    template <class Picks, class Reached>
    void setAnswers(FactIterator begin, FactIterator end, const Picks& ask, const Reached& reached,
                    uint8_t answer) {
        forEachQuestion(begin, end, ask, [&](Fact& fact) {
            if (reached(fact.position))
                fact.answer(answer);
        });
    }

    void answerSpace(FactIterator begin, FactIterator end,
                     const std::array<Definers, kNameSpaces>& definers, bool onlyAString) {
        bool asked = false, askedAll = false;
        std::array<bool, kNameSpaces> askedSecond{};
        for (auto fact = begin; fact != end; ++fact) {
            if (fact->kind() == FactKind::UseReadArithmetic && onlyAString)
                fact->answer(kOnlyAString);
            if (fact->kind() == FactKind::Definition || !walk_.reachable(fact->position))
                continue;
            asked = true;
            askedAll = askedAll || asksAllQuestions(fact->kind());
            if (const auto second = secondSpace(fact->kind()))
                askedSecond[static_cast<size_t>(*second)] = true;
        }
        if (!asked)
            return;
        const auto space = static_cast<size_t>(begin->name % kNameSpaces);
        if (!chains_)
            chains_.emplace(walk_, true);
        ChainGraph& chains = *chains_;
        const auto reached = [&chains](size_t node) { return chains.reached(node); };
        const auto any = [](FactKind) { return true; };
        chains.searchFrom(definers[space]);
        setAnswers(begin, end, any, reached, kDefinedBefore);
        // A name taken from a variable may be any: one defined only so may be missing.
        if (!reachedComputedDefiners_[space].empty()) {
            const std::vector<uint32_t> none;
            chains.searchFrom(Definers{definers[space].begin, definers[space].end, &none, &walk_});
        }
        setAnswers(begin, end, any, reached, kWrittenBefore);
        for (size_t second = 0; second < kNameSpaces; ++second) {
            if (!askedSecond[second])
                continue;
            chains.searchFrom(definers[second]);
            setAnswers(
                begin, end,
                [second](FactKind kind) {
                    return secondSpace(kind) == static_cast<NameSpace>(second);
                },
                reached, kSecondDefinedBefore);
        }
        if (!askedAll)
            return;
        const auto all = [](FactKind kind) { return asksAllQuestions(kind); };
        std::vector<uint32_t> entries;
        if (walk_.entryNode() >= 0)
            entries.push_back(static_cast<uint32_t>(walk_.entryNode()));
        chains.searchAvoiding(
            entries, [](auto&&) {}, definers[space].blocked());
        setAnswers(
            begin, end, all, [&chains](size_t node) { return chains.reachedAvoiding(node); },
            kMaybeUndefined);
        // Deletions are followed along jumps only: which bindings a click may still have is not
        // followed, and every click leading everywhere would have every deletion reach every use.
        const auto deleted = static_cast<size_t>(deletedSpace(static_cast<NameSpace>(space)));
        if (definers[deleted].empty())
            return;
        if (!jumpChains_)
            jumpChains_.emplace(walk_, false);
        ChainGraph& jumps = *jumpChains_;
        jumps.searchAvoiding({}, definers[deleted], definers[space].blocked());
        setAnswers(
            begin, end, all, [&jumps](size_t node) { return jumps.reachedAvoiding(node); },
            kMaybeDeleted);
    }

  private:
    std::deque<Fact>& facts_;
    const ScriptWalk& walk_;
    const ComputedDefinitions& computed_;
    std::array<std::vector<uint32_t>, kNameSpaces> reachedComputedDefiners_;
    std::optional<ChainGraph> chains_, jumpChains_;
};

} // namespace

void AnswerQuestions(std::deque<Fact>& facts, const ScriptWalk& walk,
                     const ComputedDefinitions& computed) {
    QuestionAnswers(facts, walk, computed).answerAll();
}

} // namespace installer
