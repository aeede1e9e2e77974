#include "check/ScriptWalk.h"

#include <algorithm>

namespace installer {

namespace {
constexpr char kLineFeed = '\n';
} // namespace

ScriptWalk::ScriptWalk(std::unique_ptr<ScriptText> script)
    : bytes_(*script), args_(cursor_, noVariables_, faults_) {
    cursor_.load(std::move(script));
    for (int32_t p = bytes_.size(); p >= 1 && (lastComma_ == 0 || lastQuote_ == 0); --p) {
        if (lastComma_ == 0 && bytes_.at(p) == ',')
            lastComma_ = p;
        if (lastQuote_ == 0 && bytes_.at(p) == '"')
            lastQuote_ = p;
    }
    args_.leaveReferencesUnresolved();
    args_.setListener(&collector_);
    findTargets();
}

bool ScriptWalk::isLabelLine(int32_t position) const {
    return position > 1 && bytes_.atOrNothing(position) == '^' &&
           bytes_.at(position - 1) == kLineFeed;
}

void ScriptWalk::findTargets() {
    bytes_.forEachLabelLine([this](int32_t caret, int32_t, int32_t) {
        if (caret > Cursor::kLabelSearchLimit)
            return;
        if (const auto target = labelTarget(bytes_.labelText(caret)))
            if (targetIndex_.try_emplace(*target, static_cast<uint32_t>(targets_.size())).second)
                targets_.push_back(*target);
    });
    const int32_t last = targets_.empty() ? 0 : *std::max_element(targets_.begin(), targets_.end());
    targetSet_ = PositionSet(static_cast<size_t>(last) + 1);
    for (const int32_t target : targets_)
        targetSet_.insert(static_cast<size_t>(target));
}

std::optional<int32_t> ScriptWalk::labelTarget(const Bytes& name) {
    const int32_t resumeAt = cursor_.readPos();
    std::optional<int32_t> target;
    if (cursor_.JumpToLabel(name))
        target = cursor_.readPos();
    cursor_.resumeAt(resumeAt);
    return target;
}

int32_t ScriptWalk::nodeAt(int32_t position) const {
    if (position < 1 || !state_.nodeStarts.contains(static_cast<size_t>(position)))
        return -1;
    return static_cast<int32_t>(state_.nodeStarts.rank(static_cast<size_t>(position)));
}

// --- reading ------------------------------------------------------------------------------------

void ScriptWalk::walk(StepVisitor& visitor, bool trustStraightRuns) {
    // The last walk's state is given back before the new one takes its room. A label at the very
    // end without a line end sends reading two past the last byte.
    state_ = WalkState();
    state_ = WalkState(static_cast<size_t>(bytes_.size()) + 4, trustStraightRuns);
    // Every line after a label line is read too, so that faults in code only a jump reaches, or
    // nothing reaches, are found as well. The lines jumps and clicks find come first: whatever a
    // run reaches is read from the start or from one of them, so what the walks from the other
    // label lines read first, no run reaches.
    walkFrom(1, visitor);
    for (const bool found : {true, false}) {
        state_.readingUnreachable = !found;
        bytes_.forEachLabelLine([this, &visitor, found](int32_t, int32_t, int32_t target) {
            if (targetIndex_.count(target) == (found ? 1u : 0u))
                walkFrom(target, visitor);
        });
    }
    state_.readingUnreachable = state_.afterJump = false;
    buildGraph();
}

// Reads at the top level from `entry` as the run loop does, until the end, a jump, a wait, or a
// position an earlier walk has read (from there on, reading goes as it went then).
//
// Ways into the script lead only to the start and to the lines after label lines that jumps find;
// a run begins at each, and after a jump. A walk that meets what another read somewhere else joins
// it where no jump leads: then the runs did not hold.
void ScriptWalk::walkFrom(int32_t entry, StepVisitor& visitor) {
    cursor_.resumeAt(entry);
    startRun(false);
    for (;;) {
        const int32_t position = cursor_.readPos();
        if (position > bytes_.size())
            return;
        if (state_.read.contains(static_cast<size_t>(position))) {
            if (!state_.readingUnreachable && !isTarget(position))
                state_.straightRunsHeld = false;
            return;
        }
        state_.read.insert(static_cast<size_t>(position));
        if (position != entry && isTarget(position))
            startRun(false);
        char ch = 0;
        cursor_.ReadChar(ch);
        if (ch == '^' && isLabelLine(position))
            state_.nodeStarts.insert(static_cast<size_t>(position));
        const CommandHead head = ReadCommandHead(cursor_, ch);
        if (!head.isCommand)
            continue;
        const Step& step = readCommand(position, ch, head);
        const bool kept = visitor.onCommand(step);
        const bool jumps = step.jumps();
        // Where no run goes, a jump, a wait or a binding leads nowhere that counts.
        const bool leads = jumps || step.waitsForClick || !step.targets.empty() || step.anyLabel;
        if (kept || (leads && !step.unreachable))
            state_.nodeStarts.insert(static_cast<size_t>(position));
        // After a jump that finds a label the walk reads on, so that what follows is judged
        // even where only a jump to a label further on would reach it.
        const bool readsOn =
            step.goesOn ||
            (jumps && (!step.targets.empty() || (step.anyLabel && !targets_.empty())));
        if (!readsOn)
            return;
        if (jumps)
            startRun(true);
    }
}

// The node that reading from `position` meets first, reading again what the walk read; -1 when
// reading ends first.
int32_t ScriptWalk::firstNodeFrom(int32_t position) {
    cursor_.resumeAt(position);
    for (;;) {
        const int32_t at = cursor_.readPos();
        if (at > bytes_.size())
            return -1;
        if (state_.nodeStarts.contains(static_cast<size_t>(at)))
            return static_cast<int32_t>(state_.nodeStarts.rank(static_cast<size_t>(at)));
        char ch = 0;
        cursor_.ReadChar(ch);
        const CommandHead head = ReadCommandHead(cursor_, ch);
        if (head.isCommand && !readCommand(at, ch, head).goesOn)
            return -1;
    }
}

const Step& ScriptWalk::readStepAt(int32_t position) {
    cursor_.resumeAt(position);
    char letter = 0;
    cursor_.ReadChar(letter);
    return readCommand(position, letter, ReadCommandHead(cursor_, letter));
}

// Reads the argument list of the command whose head the run loop's reader took.
const Step& ScriptWalk::readCommand(int32_t position, char letter, const CommandHead& head) {
    // The step is made anew; its lists keep their room from one command to the next.
    Step step;
    step.fields = std::move(scratch_.fields);
    step.kinds = std::move(scratch_.kinds);
    step.targets = std::move(scratch_.targets);
    step.fields.clear();
    step.kinds.clear();
    step.targets.clear();
    step.position = position;
    step.unreachable = state_.readingUnreachable || state_.afterJump;
    step.run = state_.run;
    step.command.assign(1, letter);
    step.wellFormed = head.blankFollows;
    step.cutShort = head.cutShort;
    if (head.digitRead)
        step.command = step.command + ' ' + head.digit;
    faults_ = Faults{};
    if (!step.cutShort) {
        step.row = head.row;
        step.known = step.row != nullptr;
        if (step.known)
            readArguments(step);
    }
    if (!step.cutShort) {
        const Flow flow = step.row ? step.row->flow : Flow::GoesOn;
        step.waitsForClick = flow == Flow::Waits;
        if (!step.waitsForClick) {
            noteTargets(step);
            step.goesOn = !jumps(flow);
            if (step.argsEnd == 0)
                step.argsEnd = cursor_.readPos();
        }
    }
    scratch_ = std::move(step);
    return scratch_;
}

void ScriptWalk::readArguments(Step& step) {
    const std::span<const FieldLayout> kinds = step.row->fields;
    if (kinds.empty())
        return;
    step.argsBegin = cursor_.readPos();
    args_.CheckArgStart();
    step.argStartFaulty = faults_.failed;
    faults_ = Faults{};
    collector_.fields.clear();
    for (size_t i = 0; i < kinds.size() && !args_.cutShort(); ++i) {
        const bool last = i + 1 == kinds.size();
        const char delimiter = last ? '"' : ',';
        FieldKind kind = kinds[i].kind;
        // p4's value is an integer or a string by its kind word, and other kinds read no value.
        if (kind == FieldKind::KindedValue) {
            const Bytes& kindWord = collector_.fields.front().value;
            if (kindWord != "int" && kindWord != "str")
                break;
            kind = kindWord == "int" ? FieldKind::Int : FieldKind::Str;
        }
        // A field whose delimiter never comes again runs to the end of the script: it is not read
        // byte by byte, or many such lists (one after each label line) would cost the square of
        // the script's length.
        if (kind != FieldKind::Byte && cursor_.readPos() > lastPositionOf(delimiter)) {
            cursor_.resumeAt(bytes_.size() + 1);
            char end = 0;
            cursor_.ReadChar(end);
            break;
        }
        if (kind == FieldKind::Int)
            args_.ReadIntField(delimiter);
        else if (kind == FieldKind::Str)
            args_.ReadStrField(delimiter);
        else
            args_.ReadByteField();
        step.kinds.push_back(kind);
    }
    step.cutShort = args_.cutShort();
    step.argsEnd = cursor_.readPos();
    step.otherFault = faults_.failed && !step.cutShort;
    if (step.otherFault)
        step.otherCause = faults_.cause;
    std::swap(step.fields, collector_.fields);
    collector_.fields.clear();
    step.kinds.resize(step.fields.size());
}

// Where jumps and clicks lead: by the label search for a label as written, anywhere for a label
// taken from a variable.
void ScriptWalk::noteTargets(Step& step) {
    // A list cut short names no label: the command faults before it leads anywhere.
    if (step.row == nullptr || step.fields.size() != step.row->fields.size())
        return;
    for (size_t i = 0; i < step.fields.size(); ++i) {
        const FieldRead& label = step.fields[i];
        if (step.row->fields[i].role != FieldRole::Label)
            continue;
        if (label.reference)
            step.anyLabel = true;
        else if (const auto target = labelTarget(label.value))
            step.targets.push_back(*target);
    }
}

// --- the graph ----------------------------------------------------------------------------------

// Numbers the nodes by position and links each to what may follow it; the positions read are
// given back first.
void ScriptWalk::buildGraph() {
    state_.nodeStarts.freeze();
    state_.flags.assign(state_.nodeStarts.size(), 0);
    for (const int32_t target : targets_)
        state_.targetNodes.push_back(firstNodeFrom(target));
    state_.entryNode = bytes_.size() >= 1 ? firstNodeFrom(1) : -1;
    state_.read = PositionSet();
    size_t node = 0;
    state_.nodeStarts.forEach(
        [&](size_t position) { linkNode(node++, static_cast<int32_t>(position)); });
    findReachable();
}

void ScriptWalk::addEdge(size_t from, uint32_t to) {
    state_.edges.push_back(Edge{static_cast<uint32_t>(from), to});
}

// Reads the node again for its flags, and where reading, jumps and clicks go on from it.
void ScriptWalk::linkNode(size_t node, int32_t position) {
    int32_t next = -1;
    if (isLabelLine(position)) {
        cursor_.resumeAt(position);
        cursor_.SkipLine();
        next = cursor_.readPos();
    } else {
        const Step& step = readStepAt(position);
        const bool jumps = step.jumps();
        if (step.waitsForClick)
            state_.flags[node] |= kWaits;
        if (jumps)
            state_.flags[node] |= kJumps;
        if (step.anyLabel)
            state_.flags[node] |= kAnyLabel;
        // A binding's clicks are read again when a run reaches it: most bindings are never
        // reached, and a reached one is read only once.
        if (!jumps && (!step.targets.empty() || step.anyLabel))
            state_.flags[node] |= kBinds;
        if (jumps)
            for (const int32_t target : step.targets)
                if (const auto found = targetIndex_.find(target); found != targetIndex_.end())
                    addEdge(node, found->second);
        if (step.goesOn)
            next = step.argsEnd;
    }
    if (next < 0)
        return;
    const int32_t following = firstNodeFrom(next);
    if (following < 0)
        return;
    if (static_cast<size_t>(following) == node + 1) {
        state_.flags[node] |= kFallsToNext;
        return;
    }
    state_.flags[node] |= kOtherNext;
    addEdge(node, static_cast<uint32_t>(following) | kNodeEdge);
}

std::pair<size_t, size_t> ScriptWalk::edgesOf(size_t node) const {
    const auto from = static_cast<uint32_t>(node);
    const auto begin = std::lower_bound(state_.edges.begin(), state_.edges.end(), from,
                                        [](const Edge& e, uint32_t n) { return e.from < n; });
    auto end = begin;
    while (end != state_.edges.end() && end->from == from)
        ++end;
    return {static_cast<size_t>(begin - state_.edges.begin()),
            static_cast<size_t>(end - state_.edges.begin())};
}

// A click leads on only from a wait, and only to a label bound on the way there; the bindings met
// on the way are gathered as the search goes, and every wait met gets them all.
void ScriptWalk::findReachable() {
    std::vector<uint8_t> clicked(targets_.size(), 0);
    std::vector<size_t> stack;
    auto visit = [&](size_t node) {
        if (!has(node, kReachable)) {
            state_.flags[node] |= kReachable;
            stack.push_back(node);
        }
    };
    auto addClickTarget = [&](uint32_t target) {
        if (clicked[target])
            return;
        clicked[target] = 1;
        state_.clickTargets.push_back(target);
        if (state_.reachesWait && state_.targetNodes[target] >= 0)
            visit(static_cast<size_t>(state_.targetNodes[target]));
    };
    if (state_.entryNode >= 0)
        visit(static_cast<size_t>(state_.entryNode));
    while (!stack.empty()) {
        const size_t node = stack.back();
        stack.pop_back();
        forEachSuccessor(node, false, visit);
        if (has(node, kBinds)) {
            for (const int32_t target : readStepAt(positionOf(node)).targets)
                if (const auto found = targetIndex_.find(target); found != targetIndex_.end())
                    addClickTarget(found->second);
            if (has(node, kAnyLabel))
                for (uint32_t t = 0; t < targets_.size(); ++t)
                    addClickTarget(t);
        }
        if (has(node, kWaits) && !state_.reachesWait) {
            state_.reachesWait = true;
            for (const uint32_t target : state_.clickTargets)
                if (state_.targetNodes[target] >= 0)
                    visit(static_cast<size_t>(state_.targetNodes[target]));
        }
    }
}

std::vector<int32_t> ScriptWalk::reachedTargets(bool clicks) const {
    std::vector<int32_t> positions;
    if (clicks) {
        for (const uint32_t target : state_.clickTargets)
            positions.push_back(targets_[target]);
        return positions;
    }
    std::vector<uint8_t> jumped(targets_.size(), 0);
    for (const Edge& edge : state_.edges)
        if (!(edge.to & kNodeEdge) && reachable(edge.from))
            jumped[edge.to] = 1;
    for (size_t node = 0; node < state_.flags.size(); ++node)
        if (has(node, kJumps) && has(node, kAnyLabel) && reachable(node))
            std::fill(jumped.begin(), jumped.end(), 1);
    for (size_t t = 0; t < targets_.size(); ++t)
        if (jumped[t])
            positions.push_back(targets_[t]);
    return positions;
}

} // namespace installer
