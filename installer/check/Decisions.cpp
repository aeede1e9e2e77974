// The findings the answers call for (see Decisions.h).

#include "check/Decisions.h"

#include "commands/Commands.h"
#include "window/ComponentNames.h"
#include "window/ScriptControls.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <string>
#include <tuple>

namespace installer {

// The value must start with a number that fits a long, since std::stol throws otherwise. Only the
// low byte of that number is looked up, so 257 is judged as 1.
bool isControlType(const Bytes& value) {
    return controlKindOfType(static_cast<uint8_t>(std::stol(value))).has_value();
}

std::string describeName(NameSpace space, const Bytes& name) {
    switch (space) {
    case NameSpace::Int:
        return "integer variable " + quoted(name);
    case NameSpace::Str:
        return "string variable " + quoted(name);
    default:
        return "control " + quoted(name);
    }
}

namespace {

// Turns answered facts into log entries in one pass over the sorted facts, then a second pass over
// the repeated bindings, which search those same sorted facts. It holds only references, so the
// facts, the walk and the log must outlive it.
class Decisions {
  public:
    Decisions(std::deque<Fact>& facts, const std::deque<BindingAgain>& again, ScriptWalk& walk,
              FindingLog& log)
        : facts_(facts), again_(again), walk_(walk), log_(log) {}

    // A command is read again only when a finding about it is made.
    class StepOnDemand {
      public:
        // Takes a node number, not a place in the script; the place is looked up when the step is
        // first needed. Later uses return the stored step, so several findings about one command
        // cost one reading.
        StepOnDemand(ScriptWalk& walk, size_t node) : walk_(walk), node_(node) {}
        const Step& operator*() {
            if (!step_)
                step_ = walk_.readStepAt(walk_.positionOf(node_));
            return *step_;
        }

      private:
        ScriptWalk& walk_;
        size_t node_;
        std::optional<Step> step_;
    };

    // The facts must carry their answers by now, and their positions must be node numbers, because
    // they are passed to the walk as nodes.
    void decide() {
        std::deque<Fact>& facts = facts_;
        // Definitions have given their answers; only questions make findings.
        facts.erase(std::remove_if(facts.begin(), facts.end(),
                                   [](const Fact& f) { return f.kind() == FactKind::Definition; }),
                    facts.end());
        // At one node, a control used in field 1 comes before a reference read in field 0, because
        // the reference flag is compared before the field. Kind comes last and keeps a pair in
        // order: NewMade sorts before NewComponent, and BindControl before ClickAction, as
        // FactKind lists them.
        std::sort(facts.begin(), facts.end(), [](const Fact& a, const Fact& b) {
            const auto order = [](const Fact& f) {
                return std::tuple(uint32_t{f.position}, asksAboutReference(f.kind()),
                                  unsigned{f.field}, f.kind());
            };
            return order(a) < order(b);
        });
        std::optional<StepOnDemand> step;
        uint32_t stepNode = 0;
        for (size_t i = 0; i < facts.size(); ++i) {
            const Fact& fact = facts[i];
            // Facts of one node share one step. The test for an empty step is needed for node 0,
            // which equals the starting value of stepNode.
            if (!step || fact.position != stepNode) {
                stepNode = fact.position;
                step.emplace(walk_, size_t{fact.position});
            }
            // Set before anything is decided, because the log stores the current command with each
            // error or warning it is given.
            log_.aboutCommand(walk_.positionOf(fact.position));
            const bool reachable = walk_.reachable(fact.position);
            // The second half of this pair is read here through i + 1. When the loop comes to it,
            // no branch takes it, so it is not decided twice.
            if (fact.kind() == FactKind::NewMade) {
                assert(i + 1 < facts.size() && pairedWith(fact, facts[i + 1]));
                decideNewControl(*step, reachable, fact, facts[i + 1]);
            } else if (fact.kind() == FactKind::ClickAction && reachable) {
                // The binding before it has already gone through decideUse on the previous turn;
                // here it only lends its answer about a deleted control.
                assert(i > 0 && pairedWith(facts[i - 1], fact));
                decideClickAction(*step, fact, facts[i - 1]);
            } else if (asksAllQuestions(fact.kind()))
                decideUse(*step, reachable, fact);
        }
        for (const BindingAgain& again : again_)
            decideBindingAgain(again);
        // Later findings must not be tied to the last command decided here.
        log_.aboutCommand(0);
    }

  private:
    // Facts are ordered by node by now: the first binding's two are found by a search. Where no run
    // goes, its questions were dropped, and the binding again is not reached either.
    void decideBindingAgain(const BindingAgain& repeat) {
        const std::deque<Fact>& facts = facts_;
        const int32_t node = walk_.nodeAt(repeat.position);
        if (node < 0 || !walk_.reachable(static_cast<size_t>(node)))
            return;
        const auto first = static_cast<uint32_t>(walk_.nodeAt(repeat.first));
        // The search lands on the first fact of the node, which need not be the binding, so the
        // loop after it steps on to the BindControl. If that was dropped, the loop stops at the
        // next node or the end and nothing is reported.
        auto bind = std::lower_bound(facts.begin(), facts.end(), first,
                                     [](const Fact& f, uint32_t n) { return f.position < n; });
        while (bind != facts.end() && bind->position == first &&
               bind->kind() != FactKind::BindControl)
            ++bind;
        if (bind == facts.end() || bind->position != first || std::next(bind) == facts.end())
            return;
        assert(pairedWith(*bind, *std::next(bind)));
        // A copy is changed, so the first binding's own answers stay as they were. The added bit
        // stands for the click action the first binding made: with a control of that name deleted
        // earlier, the repeat can warn where the first binding did not.
        Fact action = *std::next(bind);
        action.answer(kDefinedBefore);
        // The step is the repeated command's, so findings point at its fields although the answers
        // come from the first binding.
        StepOnDemand step(walk_, static_cast<size_t>(node));
        log_.aboutCommand(repeat.position);
        decideUse(step, true, *bind);
        decideClickAction(step, action, *bind);
    }

    // Makes at most one finding per fact, the gravest that applies: no definition at all is an
    // error, then come the warnings for a definition only through a variable's name, for a path
    // without one, and for a path that deletes it.
    void decideUse(StepOnDemand& step, bool reachable, const Fact& fact) {
        // The remainder is the space: a code of 42 is name number 5 in space 2, Control.
        const auto space = static_cast<NameSpace>(fact.name % kNameSpaces);
        const auto field = [&]() -> const FieldRead& { return (*step).fields[fact.field]; };
        const auto name = [&] {
            // A reference is named by its written text without the leading character; other fields
            // by their value.
            return asksAboutReference(fact.kind()) ? field().written.substr(1) : field().value;
        };
        // Judged before the reachability test, since this mistake is reported even where no run
        // goes.
        if (fact.kind() == FactKind::UseReadArithmetic && (fact.answers & kOnlyAString)) {
            error(field().begin, quoted(name()) + " is only ever a string variable; " +
                                     (*step).command + " needs an integer");
            return;
        }
        if (!reachable)
            return;
        const std::string what = asksAboutReference(fact.kind())       ? "is read here"
                                 : fact.kind() == FactKind::UseDeleted ? "is deleted here"
                                                                       : "is used here";
        const std::string made = space == NameSpace::Control ? "creates" : "declares";
        const auto subject = [&] { return describeName(space, name()) + " " + what; };
        if (!(fact.answers & kDefinedBefore))
            error(field().begin, subject() + ", but no path " + made + " it before");
        else if (!(fact.answers & kWrittenBefore))
            warning(field().begin, subject() + ", but only a name taken from a variable may " +
                                       made.substr(0, made.size() - 1) + " it before");
        else if (fact.answers & kMaybeUndefined)
            warning(field().begin,
                    subject() + ", but a path may reach it that " + made + " it nowhere before");
        else if (fact.answers & kMaybeDeleted)
            warning(field().begin, subject() + ", but a path may have deleted it before");
    }

    // The component name's fact answers whether a control, and then whether a click action, of
    // that name was made before.
    void decideNewControl(StepOnDemand& step, bool reachable, const Fact& made,
                          const Fact& component) {
        const auto name = [&]() -> const FieldRead& { return (*step).fields[0]; };
        const auto checkAsNewControl = [&] { checkAsNew((*step).fields[0], (*step).fields[1]); };
        // Where no run goes, nothing can have happened before, so only the name and type are
        // judged.
        if (!reachable) {
            checkAsNewControl();
            return;
        }
        if (component.answers & kSecondDefinedBefore)
            warning(name().begin, "o 1: a 1 may have named a click action " + quoted(name().value) +
                                      " before (case does not count); the window then refuses "
                                      "a control of that name");
        // If some path already made this control, the command may not be making a new one, so its
        // name and type are not judged as new. The click action clash above is still reported.
        if (made.answers & kDefinedBefore)
            return;
        checkAsNewControl();
        if (component.answers & kDefinedBefore)
            warning(name().begin, "o 1: a control named like " + quoted(name().value) +
                                      " may exist already (case does not count); the window "
                                      "then refuses this one");
    }

    // The action's fact answers whether a click action, and then whether a control, of its name
    // was made before; the control's, whether a control of that name was deleted before.
    void decideClickAction(StepOnDemand& step, const Fact& action, const Fact& control) {
        const bool like = action.answers & kSecondDefinedBefore;
        // Both halves are needed: the action was made earlier, and a control of this name was
        // deleted earlier. When a control may also hold the action's name, that warning is given
        // instead of this one.
        const bool leftBehind =
            (action.answers & kDefinedBefore) && (control.answers & kSecondDefinedBefore);
        if (!like && !leftBehind)
            return;
        const FieldRead& bound = (*step).fields[action.field];
        const std::string actionName = quoted(ScriptControls::clickActionName(bound.value));
        if (like)
            warning(bound.begin, "a 1: a control may be named like the click action " + actionName +
                                     " (case does not count); the window then refuses it");
        else
            warning(bound.begin, "a 1: the click action " + actionName +
                                     " of a deleted control of this name may still exist; "
                                     "the window then refuses a new one");
    }

    void checkAsNew(const FieldRead& name, const FieldRead& type) {
        // A type taken from a variable is known only in a run, so it is passed over. A wrong
        // written type ends the check, and the name is then not judged.
        if (!type.reference && !isControlType(type.value)) {
            log_.error(type.begin, "o 1: the type of a new control must be 1 (push button) or 2 "
                                   "(edit box), not " +
                                       type.value);
            return;
        }
        try {
            // The names object is new for each check, so it knows no control of the script;
            // clashes between those are found from the answers in decideNewControl.
            ComponentNames names;
            names.assign(1, name.value);
        } catch (const PlatformError&) {
            log_.error(name.begin, "o 1: the window refuses the control name " +
                                       quoted(name.value) + refusalReason(name.value));
        }
    }

    // Called only after a refusal: a name that is a proper identifier must then have clashed with
    // one of the window's own.
    static std::string refusalReason(const Bytes& name) {
        if (!ComponentNames::isIdentifier(name))
            return ": a name is a letter or underscore, then letters, digits and underscores";
        return ": the window's own components hodiny, ActionList1 and Buttonclick hold it "
               "(case does not count)";
    }

    void error(int32_t position, const std::string& text) { log_.error(position, text); }
    void warning(int32_t position, const std::string& text) { log_.warning(position, text); }

    std::deque<Fact>& facts_;
    const std::deque<BindingAgain>& again_;
    ScriptWalk& walk_;
    FindingLog& log_;
};

} // namespace

void DecideFindings(std::deque<Fact>& facts, const std::deque<BindingAgain>& again,
                    ScriptWalk& walk, FindingLog& log) {
    Decisions(facts, again, walk, log).decide();
}

} // namespace installer
