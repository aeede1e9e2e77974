#pragma once
// What the checker remembers of the straight run it is reading (see Step::run): the names a
// definition before in the same run made, and the controls the run bound. Most questions in a
// script of thousands of lines are about a name the same run defined a few lines before; those
// are answered as they are asked, and keep nothing.
//
// Rules this file keeps: a slot answers only for its own name and for the generation it was
// written in. A new run, a deletion of a name taken from a variable (it may delete any), for
// bindings any change to controls, and for deletions a definition of a name taken from a variable
// (it may make any) start a new generation, so what an earlier one knew answers nothing. A small
// table forgets: a slot another name took answers nothing, and the question is kept as a fact.

#include "check/Facts.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace installer {

class RunMemo {
  public:
    // Not trusting straight runs, every command is a run of its own: the memo answers nothing.
    explicit RunMemo(bool trustRuns) : trustRuns_(trustRuns) {}

    // Around each command the walk reads; `run` is its straight run.
    void startCommand(uint32_t run);
    void endCommand();

    // A question about a variable or a control that a definition as written before it in the same
    // run answers: defined on every path to it, as written, and deleted on none since. Such a
    // question finds nothing (a binding's and a new control's questions ask more than that). A
    // second definition there changes no answer either: every path through it came through the
    // first, with no deletion between.
    bool answered(uint32_t code, FactKind kind) const;
    // A definition (or deletion) as written of the name `code`; it counts from the next command
    // on: a command's own questions are asked before it writes.
    void noteDefinition(uint32_t code);
    // A definition of a name taken from a variable, in `space`.
    void noteComputedDefinition(NameSpace space);

    // A deletion as written of the variable or control `code` (in the Int, Str or Control space)
    // at `position`: a second deletion of it in the same run, with no definition between that may
    // have made it again, faults on every path. Where that one was, if so.
    void noteDeletion(uint32_t code, int32_t position);
    std::optional<int32_t> deletedBefore(uint32_t code) const;

    // Where no run goes, a definition only says that the name is ever a variable of its kind: one
    // is enough. True when one was kept already (as far as the table remembers); else notes it.
    bool keptWhereNoRunGoes(uint32_t code);

    // The first binding of the control `code` in this run, with no control made or deleted
    // since; a binding again there takes that one's answers.
    std::optional<int32_t> firstBinding(uint32_t code) const;
    void noteBinding(uint32_t code, int32_t position);

    // A binding makes its control's click action, which no deletion takes away: once a control
    // this run bound is deleted (as written, at `position`), a control of that name made again
    // cannot be bound in the same run. Where that deletion was, if so.
    void noteDeletionOfBound(uint32_t code, int32_t position);
    std::optional<int32_t> actionLeftBehind(uint32_t code) const;

  private:
    struct Known {
        uint32_t code = 0;
        uint32_t generation = 0;
    };
    struct Deleted {
        uint32_t code = 0;
        uint32_t generation = 0;
        int32_t at = 0;
    };
    struct Bound {
        uint32_t code = 0;
        uint32_t generation = 0;
        int32_t first = 0;
    };
    static constexpr size_t kSlots = 4096;
    static size_t slotOf(uint32_t code) { return (code * 2654435761u >> 20) % kSlots; }
    // Whether a definition in `space` changes what a binding of any control asks.
    static bool concernsBindings(NameSpace space) {
        return space == NameSpace::Control || space == NameSpace::DeletedControl ||
               space == NameSpace::ControlComponent;
    }

    bool trustRuns_;
    uint32_t run_ = 0;
    std::vector<Known> known_ = std::vector<Known>(kSlots);
    uint32_t generation_ = 1;
    std::vector<uint32_t> keptWhereNoRunGoes_ = std::vector<uint32_t>(kSlots); // code + 1
    std::vector<Bound> bound_ = std::vector<Bound>(kSlots);
    uint32_t bindingGeneration_ = 1;
    std::vector<Deleted> deleted_ = std::vector<Deleted>(kSlots);
    std::vector<Deleted> leftBehind_ = std::vector<Deleted>(kSlots); // by the control's code
    uint32_t runGeneration_ = 1;      // click actions stay as long as the run
    uint32_t deletionGeneration_ = 1; // a name taken from a variable may make any name again

    // What the command being read changes, applied when it ends.
    std::vector<std::pair<uint32_t, bool>> pending_; // name, and defined (or deleted)
    std::vector<Deleted> pendingDeletions_;
    bool forgetAll_ = false;
    bool forgetDeletions_ = false;
    bool bindingsChange_ = false;
};

} // namespace installer
