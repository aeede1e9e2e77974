#pragma once
// Reads a script the way the run loop would, without running anything: from the first byte and
// from every line after a label line, through the interpreter's own Cursor, ArgumentReader and
// label search. Every position is read at most once, so the walk always ends.
//
// Each command is handed to a visitor as it is read and then forgotten; the walk keeps only what
// the graph of the script needs: a bit for every position read, a bit for every position where a
// node starts (a label line, a command that jumps, waits or binds, or one the visitor keeps facts
// about), one byte of flags per node and the jumps and clicks between nodes. Where reading goes
// on after a node is found by reading again, so nothing is kept per byte but those bits.

#include "Basics.h"
#include "args/ArgumentReader.h"
#include "check/PositionSet.h"
#include "commands/CommandTable.h"
#include "script/Cursor.h"
#include "script/ScriptBytes.h"
#include "vars/Variables.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace installer {

// One command as read; it lives only while it is judged. Read again, it is made anew (see
// ScriptWalk::readCommand), so nothing of the command before it is left in it.
struct Step {
    int32_t position = 0;            // of the command letter
    Bytes command;                   // as written, "p 6", "j"
    bool wellFormed = true;          // the letter (and blank and digit) read as a command
    bool known = true;               // the letter and digit name a command
    const CommandRow* row = nullptr; // that command
    int32_t argsBegin = 0;           // position of the blank that opens the list; 0: no list
    bool argStartFaulty = false;     // the list opens with something but a blank and a quote
    bool cutShort = false;           // the script ends inside the list
    int32_t argsEnd = 0;             // position after the last byte the list took
    bool otherFault = false;         // any other fault the reader flagged (o1's visible flag)
    Bytes otherCause;                // what the reader said of it
    std::vector<FieldRead> fields;   // in order, as the reader took them
    std::vector<FieldKind> kinds;    // how each field was read (p4's value: Int or Str)
    std::vector<int32_t> targets;    // j, i: where reading may go on; a1: where a click goes on
    bool goesOn = false;             // reading goes on at argsEnd after it
    bool waitsForClick = false;      // s
    bool anyLabel = false;           // a jump or binding whose label is computed: it may be any
    bool unreachable = false;        // read from a label line that no jump or click finds, or
                                     // (trusting straight runs) after a jump: no run gets here
    uint32_t run = 0; // the straight run it lies in: every path to it passes the commands read
                      // before it in the same run (see ScriptWalk::walk)

    // Whether the command, read whole, leads reading to a label (j, i).
    bool jumps() const { return row && !cutShort && installer::jumps(row->flow); }
};

// Told of every command read at the top level, once, in the order of reading.
class StepVisitor {
  public:
    // True when facts about the command are kept: it becomes a node of the graph.
    virtual bool onCommand(const Step& step) = 0;

  protected:
    ~StepVisitor() = default;
};

class ScriptWalk {
  public:
    explicit ScriptWalk(std::unique_ptr<ScriptText> script);
    ScriptWalk(const ScriptWalk&) = delete;
    ScriptWalk& operator=(const ScriptWalk&) = delete;

    const ScriptBytes& bytes() const { return bytes_; }

    // Reads the whole script, telling `visitor` of each command, then builds the graph; what an
    // earlier walk learnt is forgotten first. Trusting straight runs, a command's run says that no
    // way leads into the script between the commands before it in its run and it, and what is read
    // after a jump until a line that a jump finds is taken as reached by no run;
    // straightRunsHeld() says afterwards whether that was so. If not, the walk is to be done again
    // without trusting them.
    void walk(StepVisitor& visitor, bool trustStraightRuns);
    bool straightRunsHeld() const { return state_.straightRunsHeld; }

    // --- the graph, after walk(): nodes are numbered by position ---------------------------------
    size_t nodeCount() const { return state_.flags.size(); }
    // The node that starts at `position`; -1 for none.
    int32_t nodeAt(int32_t position) const;
    int32_t positionOf(size_t node) const {
        return static_cast<int32_t>(state_.nodeStarts.select(node));
    }
    bool reachable(size_t node) const { return has(node, kReachable); }
    bool waits(size_t node) const { return has(node, kWaits); }
    // The node a run from the first byte meets first; -1 for none.
    int32_t entryNode() const { return state_.entryNode; }
    // Calls f(node) for each node that may follow `node`; with clicks, a wait that a run reaches is
    // followed by the labels of the bindings a run meets (wherever they lie, before or after it).
    template <class F> void forEachSuccessor(size_t node, bool withClicks, F&& f) const;
    // Whether the only node after `node` is the next one by position: reading falls there only
    // from a node that neither jumps nor waits nor goes on elsewhere, so it has no edges.
    bool onlyFallsToNext(size_t node) const { return has(node, kFallsToNext); }

    // Where reachable jumps and branches go on, and the clicks of reachable bindings, as the label
    // search found them; whether a run reaches a wait.
    std::vector<int32_t> reachedTargets(bool clicks) const;
    bool reachesWait() const { return state_.reachesWait; }

    // Where a jump to `name` goes on, by the interpreter's own label search.
    std::optional<int32_t> labelTarget(const Bytes& name);
    // Whether a jump or a click may go on reading at `position` (after a label line it finds).
    bool isTarget(int32_t position) const {
        return targetSet_.contains(static_cast<size_t>(position));
    }
    // Reads the command at `position` again, as the walk read it; valid until the next reading.
    const Step& readStepAt(int32_t position);

  private:
    enum Flag : uint8_t {
        kFallsToNext = 2,
        kOtherNext = 4, // reading goes on at a node that is not the next one (an edge holds it)
        kWaits = 8,
        kAnyLabel = 16,
        kReachable = 32,
        kJumps = 64,
        kBinds = 128 // a click on the bound control leads to a label
    };
    // A jump from one node to a label target, or a fall to a node not next by position.
    struct Edge {
        uint32_t from;
        uint32_t to; // a target's index, or (kNodeEdge) a node
    };
    static constexpr uint32_t kNodeEdge = 1u << 31;
    static constexpr uint32_t kEdgeValue = kNodeEdge - 1;

    // Everything one walk learns, made whole for each walk: nothing of an earlier walk is left.
    struct WalkState {
        WalkState() = default;
        WalkState(size_t positions, bool trustStraightRuns)
            : trustStraightRuns(trustStraightRuns), read(positions), nodeStarts(positions) {}

        bool trustStraightRuns = false;
        bool readingUnreachable = false; // the walks from label lines no jump or click finds
        bool afterJump = false; // trusting straight runs: nothing but a jump's target leads here
        bool straightRunsHeld = true;
        uint32_t run = 0;

        PositionSet read;           // positions read at the top level; given back once the graph is
                                    // built
        PositionSet nodeStarts;     // positions where a node starts
        std::vector<uint8_t> flags; // by node
        std::vector<int32_t> targetNodes;   // by target: the node met first from there; -1 none
        std::deque<Edge> edges;             // by node; a deque grows without copying what it holds
        std::vector<uint32_t> clickTargets; // of reachable bindings, as target indices
        int32_t entryNode = -1;
        bool reachesWait = false;
    };

    bool has(size_t node, uint8_t flag) const { return (state_.flags[node] & flag) != 0; }
    template <class F> void forEachClickSuccessor(size_t node, bool withClicks, F&& f) const;

    void findTargets();
    void walkFrom(int32_t entry, StepVisitor& visitor);
    bool isLabelLine(int32_t position) const;
    const Step& readCommand(int32_t position, char letter, const CommandHead& head);
    void readArguments(Step& step);
    void noteTargets(Step& step);
    int32_t firstNodeFrom(int32_t position);
    void buildGraph();
    void linkNode(size_t node, int32_t position);
    void addEdge(size_t from, uint32_t to);
    void findReachable();
    std::pair<size_t, size_t> edgesOf(size_t node) const;
    int32_t targetNode(uint32_t edgeTo) const {
        return (edgeTo & kNodeEdge) ? static_cast<int32_t>(edgeTo & kEdgeValue)
                                    : state_.targetNodes[edgeTo & kEdgeValue];
    }
    void startRun(bool afterJump) {
        ++state_.run;
        state_.afterJump = afterJump && state_.trustStraightRuns;
    }
    int32_t lastPositionOf(char delimiter) const {
        return delimiter == ',' ? lastComma_ : lastQuote_;
    }

    // The script and the reading parts, as the interpreter has them.
    Cursor cursor_;
    ScriptBytes bytes_;
    int32_t lastComma_ = 0; // the last comma and double quote of the script; 0: none
    int32_t lastQuote_ = 0;
    Variables noVariables_;
    Faults faults_;
    FieldCollector collector_;
    ArgumentReader args_;
    Step scratch_; // the command read last

    // Where the label search can lead: after every label line it finds. The script's, whatever
    // the walk.
    std::vector<int32_t> targets_;
    std::unordered_map<int32_t, uint32_t> targetIndex_;
    PositionSet targetSet_; // the targets of targets_, up to the last of them

    WalkState state_;
};

template <class F> void ScriptWalk::forEachSuccessor(size_t node, bool withClicks, F&& f) const {
    if (has(node, kFallsToNext))
        f(node + 1);
    if (!has(node, kJumps) && !has(node, kOtherNext))
        return forEachClickSuccessor(node, withClicks, f);
    const auto [begin, end] = edgesOf(node);
    for (size_t e = begin; e < end; ++e) {
        const int32_t next = targetNode(state_.edges[e].to);
        if (next >= 0)
            f(static_cast<size_t>(next));
    }
    if (has(node, kAnyLabel) && has(node, kJumps))
        for (const int32_t next : state_.targetNodes)
            if (next >= 0)
                f(static_cast<size_t>(next));
    forEachClickSuccessor(node, withClicks, f);
}

template <class F>
void ScriptWalk::forEachClickSuccessor(size_t node, bool withClicks, F&& f) const {
    if (withClicks && has(node, kWaits) && has(node, kReachable))
        for (const uint32_t target : state_.clickTargets)
            if (state_.targetNodes[target] >= 0)
                f(static_cast<size_t>(state_.targetNodes[target]));
}

} // namespace installer
