#include "check/ScriptWalk.h"

#include <algorithm>

namespace installer {

namespace {
constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';

// Marks in ScriptWalk::firstStep_ besides a step's index.
constexpr int32_t kUnread = -1;
constexpr int32_t kPending = -2;
constexpr int32_t kEnd = -3;

void addUnique(std::vector<int32_t>& list, int32_t value) {
    if (std::find(list.begin(), list.end(), value) == list.end())
        list.push_back(value);
}
} // namespace

ScriptWalk::ScriptWalk(std::unique_ptr<ScriptText> script) : args_(cursor_, noVariables_, faults_) {
    cursor_.load(std::move(script));
    for (int32_t p = text().size(); p >= 1 && (lastComma_ == 0 || lastQuote_ == 0); --p) {
        if (lastComma_ == 0 && text().at(p) == ',')
            lastComma_ = p;
        if (lastQuote_ == 0 && text().at(p) == '"')
            lastQuote_ = p;
    }
    args_.leaveReferencesUnresolved();
    args_.setListener(&collector_);
    // A label at the very end without a line end sends reading two past the last byte.
    firstStep_.assign(static_cast<size_t>(text().size()) + 4, kUnread);
    findLabelLines();
    // Every line after a label line is read too, so that faults in code only a jump reaches, or
    // nothing reaches, are found as well.
    walkFrom(1);
    for (const LabelLine& label : labelLines_)
        walkFrom(label.target);
    linkSteps();
    findReachable();
}

bool ScriptWalk::readAtTopLevel(int32_t position) const {
    if (position < 1 || static_cast<size_t>(position) >= firstStep_.size())
        return false;
    return firstStep_[static_cast<size_t>(position)] != kUnread;
}

std::optional<int32_t> ScriptWalk::labelTarget(const Bytes& name) {
    const int32_t resumeAt = cursor_.readPos();
    std::optional<int32_t> target;
    if (cursor_.JumpToLabel(name))
        target = cursor_.readPos();
    cursor_.resumeAt(resumeAt);
    return target;
}

void ScriptWalk::findLabelLines() {
    const ScriptText& script = text();
    for (int32_t p = 2; p <= script.size(); ++p) {
        if (script.at(p) != '^' || script.at(p - 1) != kLineFeed)
            continue;
        LabelLine label{p, {}, 0};
        int32_t end = p + 1;
        while (end <= script.size() && script.at(end) != kCarriageReturn)
            label.text.push_back(script.at(end++));
        label.target = end + 2;
        labelLines_.push_back(std::move(label));
        p = end;
    }
    for (const LabelLine& label : labelLines_) {
        if (label.caret > Cursor::kLabelSearchLimit)
            break;
        if (const auto target = labelTarget(label.text))
            addUnique(findableTargets_, *target);
    }
}

// --- reading ------------------------------------------------------------------------------------

void ScriptWalk::settlePending(int32_t step) {
    for (const int32_t position : pending_)
        firstStep_[static_cast<size_t>(position)] = step;
    pending_.clear();
}

// Reads at the top level from `entry` as the run loop does, until the end, a jump, a wait, or a
// position an earlier walk has read (from there on, reading goes as it went then).
void ScriptWalk::walkFrom(int32_t entry) {
    cursor_.resumeAt(entry);
    for (;;) {
        const int32_t position = cursor_.readPos();
        if (position > text().size()) {
            settlePending(kEnd);
            return;
        }
        const int32_t seen = firstStep_[static_cast<size_t>(position)];
        if (seen != kUnread) {
            settlePending(seen);
            return;
        }
        firstStep_[static_cast<size_t>(position)] = kPending;
        pending_.push_back(position);
        char ch = 0;
        cursor_.ReadChar(ch);
        if (!readStep(ch, position))
            return;
    }
}

// One byte read at the top level and whatever it starts; false when reading stops here.
bool ScriptWalk::readStep(char ch, int32_t position) {
    if (isCommandLetter(ch)) {
        Step step = readCommand(ch, position);
        const bool goesOn = !step.next.empty() && !step.cutShort;
        steps_.push_back(std::move(step));
        settlePending(static_cast<int32_t>(steps_.size() - 1));
        if (!goesOn)
            settlePending(kEnd);
        return goesOn;
    }
    switch (ch) {
    case '^':
        if (position > 1 && text().at(position - 1) == kLineFeed) {
            Step label;
            label.position = position;
            cursor_.SkipLine();
            label.next = {cursor_.readPos()};
            steps_.push_back(std::move(label));
            settlePending(static_cast<int32_t>(steps_.size() - 1));
            return true;
        }
        cursor_.SkipLine();
        return true;
    case '~':
        cursor_.SkipLine();
        return true;
    case kCarriageReturn:
        // The byte after a carriage return is taken without being looked at.
        cursor_.ReadChar(ch);
        return true;
    default:
        return true;
    }
}

Step ScriptWalk::readCommand(char letter, int32_t position) {
    Step step;
    step.position = position;
    step.command.assign(1, letter);
    faults_ = Faults{};
    char digit = 0;
    if (takesDigit(letter))
        digit = readLetterDigit(step);
    if (step.cutShort)
        return step;
    step.row = findCommand(letter, digit);
    step.known = step.row != nullptr;
    if (step.known)
        readArguments(step);
    if (step.cutShort)
        return step;
    if (step.command == "s") {
        step.waitsForClick = true;
        return step;
    }
    noteTargets(step);
    if (step.command != "j" && step.command != "i")
        step.next.push_back(cursor_.readPos());
    return step;
}

// The blank and the digit after p, a or o, read as the run loop reads them.
char ScriptWalk::readLetterDigit(Step& step) {
    char blank = 0;
    cursor_.ReadChar(blank);
    step.wellFormed = blank == ' ';
    char digit = 0;
    cursor_.ReadChar(digit);
    if (cursor_.atEnd()) {
        step.cutShort = true;
        return 0;
    }
    step.command = step.command + ' ' + digit;
    return digit;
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
            cursor_.resumeAt(text().size() + 1);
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
    step.fields = std::move(collector_.fields);
    collector_.fields.clear();
    step.kinds.resize(step.fields.size());
}

// Where jumps and clicks lead: by the label search for a label as written, anywhere for a label
// taken from a variable.
void ScriptWalk::noteTargets(Step& step) {
    std::vector<const FieldRead*> labels;
    if (step.command == "j" && step.fields.size() == 1)
        labels = {&step.fields[0]};
    else if (step.command == "i" && step.fields.size() == 4)
        labels = {&step.fields[2], &step.fields[3]};
    else if (step.command == "a 1" && step.fields.size() == 2)
        labels = {&step.fields[1]};
    std::vector<int32_t>& targets = step.command == "a 1" ? step.clicks : step.next;
    for (const FieldRead* label : labels) {
        if (label->reference) {
            step.anyLabel = true;
            for (const int32_t target : findableTargets_)
                addUnique(targets, target);
        } else if (const auto target = labelTarget(label->value)) {
            addUnique(targets, *target);
        }
    }
}

// --- the graph ----------------------------------------------------------------------------------

void ScriptWalk::addTargetSteps(const std::vector<int32_t>& positions,
                                std::vector<int32_t>& out) const {
    for (const int32_t position : positions) {
        if (position < 1 || static_cast<size_t>(position) >= firstStep_.size())
            continue;
        const int32_t step = firstStep_[static_cast<size_t>(position)];
        if (step >= 0 && std::find(out.begin(), out.end(), step) == out.end())
            out.push_back(step);
    }
}

void ScriptWalk::linkSteps() {
    successors_.resize(steps_.size());
    for (size_t i = 0; i < steps_.size(); ++i)
        addTargetSteps(steps_[i].next, successors_[i]);
}

// A click leads on only from a wait, and only to a label bound on the way there; the bindings met
// on the way are gathered as the search goes, and every wait met so far gets them.
void ScriptWalk::findReachable() {
    reachable_.assign(steps_.size(), false);
    std::vector<int32_t> clickTargets;
    std::vector<size_t> waits;
    std::vector<int32_t> stack;
    auto visit = [&](int32_t step) {
        if (step >= 0 && !reachable_[static_cast<size_t>(step)]) {
            reachable_[static_cast<size_t>(step)] = true;
            stack.push_back(step);
        }
    };
    if (!firstStep_.empty() && text().size() >= 1)
        visit(firstStep_[1]);
    while (!stack.empty()) {
        const auto step = static_cast<size_t>(stack.back());
        stack.pop_back();
        for (const int32_t next : successors_[step])
            visit(next);
        const Step& s = steps_[step];
        if (!s.clicks.empty()) {
            std::vector<int32_t> added;
            addTargetSteps(s.clicks, added);
            for (const int32_t target : added) {
                if (std::find(clickTargets.begin(), clickTargets.end(), target) !=
                    clickTargets.end())
                    continue;
                clickTargets.push_back(target);
                for (const size_t wait : waits)
                    successors_[wait].push_back(target);
                if (!waits.empty())
                    visit(target);
            }
        }
        if (s.waitsForClick) {
            waits.push_back(step);
            for (const int32_t target : clickTargets) {
                successors_[step].push_back(target);
                visit(target);
            }
        }
    }
}

} // namespace installer
