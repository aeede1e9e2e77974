#pragma once
// The script's two variable stores, integers and strings, each with its own names. Setting never
// fails; deleting or reading a name that is not there is the caller's fault to report.

#include "Basics.h"
#include "vars/VariableList.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace installer {

class Variables {
  public:
    // Create-or-assign.
    void SetIntVar(const Bytes& name, int32_t value) { ints_.set(name, value); }
    void SetStrVar(const Bytes& name, Bytes value) { strs_.set(name, std::move(value)); }
    // SetStrVar(name, its own text followed by `tail`), without copying its text; false (and
    // nothing set) when there is no such variable.
    bool AppendToStrVar(const Bytes& name, const Bytes& tail);
    // False when there is no such variable.
    bool DeleteIntVar(const Bytes& name) { return ints_.remove(name); }
    bool DeleteStrVar(const Bytes& name) { return strs_.remove(name); }
    // `ref` is a reference as the script writes it, "^" and the name. Nothing when the name is not
    // in the store; the head record answers 0 or "" until something is assigned to it.
    std::optional<int32_t> GetIntVar(const Bytes& ref) const;
    const Bytes* GetStrVar(const Bytes& ref) const;

    const VariableList<int32_t>& ints() const { return ints_; }
    const VariableList<Bytes>& strs() const { return strs_; }

  private:
    VariableList<int32_t> ints_;
    VariableList<Bytes> strs_;
};

} // namespace installer
