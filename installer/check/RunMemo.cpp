// The checker's memory of the straight run it reads (see RunMemo.h).

#include "check/RunMemo.h"

namespace installer {

void RunMemo::startCommand(uint32_t run) {
    // Raising the counters makes what earlier commands left stale at once, without clearing the
    // tables. They start at 1, so a slot still at generation 0 answers nothing. Without trust this
    // happens at each command.
    if (!trustRuns_ || run != run_) {
        ++generation_;
        ++bindingGeneration_;
        ++deletionGeneration_;
        ++runGeneration_;
    }
    run_ = run;
    pending_.clear();
    pendingDeletions_.clear();
    forgetAll_ = bindingsChange_ = forgetDeletions_ = false;
}

void RunMemo::endCommand() {
    // Applied in the order noted, so the last change to a name counts. A deletion clears the slot
    // only if it holds this very name, as names share slots.
    for (const auto& [code, defined] : pending_) {
        Known& slot = known_[slotOf(code)];
        if (defined)
            slot = Known{code, generation_};
        else if (slot.code == code)
            slot.generation = 0;
        if (Deleted& deleted = deleted_[slotOf(code)]; defined && deleted.code == code)
            deleted.generation = 0;
    }
    // Raised before this command's deletions are stamped, so those stay known. generation_ goes up
    // only after the definitions are stamped, so forgetAll_ drops this command's own as well.
    if (forgetDeletions_)
        ++deletionGeneration_;
    for (Deleted deletion : pendingDeletions_) {
        deletion.generation = deletionGeneration_;
        deleted_[slotOf(deletion.code)] = deletion;
    }
    if (forgetAll_)
        ++generation_;
    if (bindingsChange_)
        ++bindingGeneration_;
}

bool RunMemo::answered(uint32_t code, FactKind kind) const {
    const bool simple = kind == FactKind::UseRead || kind == FactKind::UseReadArithmetic ||
                        kind == FactKind::UseDeleted || kind == FactKind::UseControl ||
                        kind == FactKind::Definition;
    if (!simple)
        return false;
    const Known& slot = known_[slotOf(code)];
    return slot.code == code && slot.generation == generation_;
}

void RunMemo::noteDefinition(uint32_t code) {
    const NameSpace space = spaceOf(code);
    // A deletion is noted under the code its definition would have. One offset serves all three
    // pairs, so Str and Control must lie as far from their deleted spaces as Int does.
    if (space == NameSpace::Int || space == NameSpace::Str || space == NameSpace::Control)
        pending_.emplace_back(code, true);
    else if (space == NameSpace::DeletedInt || space == NameSpace::DeletedStr ||
             space == NameSpace::DeletedControl)
        pending_.emplace_back(code - (static_cast<uint32_t>(NameSpace::DeletedInt) -
                                      static_cast<uint32_t>(NameSpace::Int)),
                              false);
    bindingsChange_ = bindingsChange_ || concernsBindings(space);
}

void RunMemo::noteComputedDefinition(NameSpace space) {
    bindingsChange_ = bindingsChange_ || concernsBindings(space);
    forgetDeletions_ = forgetDeletions_ || space == NameSpace::Int || space == NameSpace::Str ||
                       space == NameSpace::Control;
    // A deletion of a name taken from a variable may delete any.
    forgetAll_ = forgetAll_ || space == NameSpace::DeletedInt || space == NameSpace::DeletedStr ||
                 space == NameSpace::DeletedControl;
}

// Held back until endCommand(), which fills in the generation, so deletedBefore() asked during the
// same command sees earlier deletions only.
void RunMemo::noteDeletion(uint32_t code, int32_t position) {
    if (trustRuns_)
        pendingDeletions_.push_back(Deleted{code, 0, position});
}

std::optional<int32_t> RunMemo::deletedBefore(uint32_t code) const {
    const Deleted& slot = deleted_[slotOf(code)];
    if (slot.code != code || slot.generation != deletionGeneration_)
        return std::nullopt;
    return slot.at;
}

bool RunMemo::keptWhereNoRunGoes(uint32_t code) {
    // Zero marks a free slot, hence the shift by one for code 0. A name sharing the slot
    // overwrites it, and the former is then kept once more.
    uint32_t& slot = keptWhereNoRunGoes_[slotOf(code)];
    if (slot == code + 1)
        return true;
    slot = code + 1;
    return false;
}

std::optional<int32_t> RunMemo::firstBinding(uint32_t code) const {
    const Bound& slot = bound_[slotOf(code)];
    if (slot.code != code || slot.generation != bindingGeneration_)
        return std::nullopt;
    return slot.first;
}

void RunMemo::noteBinding(uint32_t code, int32_t position) {
    bound_[slotOf(code)] = Bound{code, bindingGeneration_, position};
    // An entry of this run is left alone, so a deletion already noted there survives another
    // binding.
    Deleted& action = leftBehind_[slotOf(code)];
    if (action.code != code || action.generation != runGeneration_)
        action = Deleted{code, runGeneration_, 0}; // bound in this run, not deleted since
}

void RunMemo::noteDeletionOfBound(uint32_t code, int32_t position) {
    // Only a control bound in this run counts, and only its first deletion: bound at 40, deleted
    // at 90 and again at 150, it keeps 90.
    Deleted& action = leftBehind_[slotOf(code)];
    if (action.code == code && action.generation == runGeneration_ && action.at == 0)
        action.at = position;
}

std::optional<int32_t> RunMemo::actionLeftBehind(uint32_t code) const {
    const Deleted& action = leftBehind_[slotOf(code)];
    if (action.code != code || action.generation != runGeneration_ || action.at == 0)
        return std::nullopt;
    return action.at;
}

} // namespace installer
