#pragma once
// A store of named variables: a list that starts with a fixed head record. New variables go to the
// tail, names compare byte for byte, and the head takes part in every search that assigns or looks
// up, so a variable named like the head is the head itself. A name is never in the list twice, so
// an index from name to record finds what a walk from the head would find, without the walk: a
// script with a hundred thousand variables costs linear time, not quadratic.

#include "Basics.h"

#include <iterator>
#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

namespace installer {

// The name of every list's head record; no script is expected to use it.
inline constexpr const char* kHeadName =
    "Prvni string, no nepredpokladam, ze by se promenna jmenovala prave takto";

template <class Value> class VariableList {
  public:
    VariableList() { append(kHeadName, Value{}); }
    VariableList(const VariableList&) = delete;
    VariableList& operator=(const VariableList&) = delete;

    // Create-or-assign: never fails. A name deleted and set again goes to the tail.
    void set(const Bytes& name, Value value) {
        if (const auto found = index_.find(name); found != index_.end())
            found->second->value = std::move(value);
        else
            append(name, std::move(value));
    }

    // Removes the record after the head with this name; false when there is none.
    bool remove(const Bytes& name) {
        const auto found = index_.find(name);
        if (found == index_.end() || found->second == records_.begin())
            return false;
        records_.erase(found->second);
        index_.erase(found);
        return true;
    }

    // The value of the variable, the head included; null when the name is not in the list.
    const Value* find(const Bytes& name) const {
        const auto found = index_.find(name);
        return found == index_.end() ? nullptr : &found->second->value;
    }
    Value* find(const Bytes& name) { return const_cast<Value*>(std::as_const(*this).find(name)); }

    // Name and value of every record after the head, in list order.
    std::vector<std::pair<Bytes, Value>> entries() const {
        std::vector<std::pair<Bytes, Value>> result;
        for (auto record = std::next(records_.begin()); record != records_.end(); ++record)
            result.emplace_back(record->name, record->value);
        return result;
    }

  private:
    struct Record {
        Bytes name;
        Value value;
    };
    using Position = typename std::list<Record>::iterator;

    void append(const Bytes& name, Value value) {
        records_.push_back({name, std::move(value)});
        index_.emplace(name, std::prev(records_.end()));
    }

    std::list<Record> records_; // the head first, then in order of creation
    std::unordered_map<Bytes, Position> index_;
};

} // namespace installer
