// The checker's memory of the straight run it reads (see RunMemo.h).

#include "check/RunMemo.h"

namespace installer {

void RunMemo::startCommand(uint32_t run) {
    if (!trustRuns_ || run != run_) {
        ++generation_;
        ++bindingGeneration_;
    }
    run_ = run;
    pending_.clear();
    forgetAll_ = bindingsChange_ = false;
}

void RunMemo::endCommand() {
    for (const auto& [code, defined] : pending_) {
        Known& slot = known_[slotOf(code)];
        if (defined)
            slot = Known{code, generation_};
        else if (slot.code == code)
            slot.generation = 0;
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
    // A deletion of a name taken from a variable may delete any.
    forgetAll_ = forgetAll_ || space == NameSpace::DeletedInt || space == NameSpace::DeletedStr ||
                 space == NameSpace::DeletedControl;
}

bool RunMemo::keptWhereNoRunGoes(uint32_t code) {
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
}

} // namespace installer
