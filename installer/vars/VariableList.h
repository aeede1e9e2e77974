#pragma once
// A store of named variables: a singly linked list that starts with a fixed head record. New
// variables go to the tail, names compare byte for byte, and the head takes part in every search
// that assigns or looks up, so a variable named like the head is the head itself.

#include "Basics.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace installer {

// The name of every list's head record; no script is expected to use it.
inline constexpr const char* kHeadName =
    "Prvni string, no nepredpokladam, ze by se promenna jmenovala prave takto";

template <class Value> struct VariableRecord {
    Value value{};
    Bytes name;
    std::unique_ptr<VariableRecord> next;
};

template <class Value> class VariableList {
  public:
    using Record = VariableRecord<Value>;

    VariableList() : head_(std::make_unique<Record>()) { head_->name = kHeadName; }
    ~VariableList() {
        auto record = std::move(head_);
        while (record)
            record = std::move(record->next);
    }
    VariableList(const VariableList&) = delete;
    VariableList& operator=(const VariableList&) = delete;

    // Create-or-assign: never fails.
    void set(const Bytes& name, const Value& value) {
        Record* stop = searchFromHead(head_.get(), name);
        if (stop->name == name) {
            stop->value = value;
            return;
        }
        stop->next = std::make_unique<Record>();
        stop->next->value = value;
        stop->next->name = name;
    }

    // Unlinks and frees the first record after the head with this name; false when there is none.
    bool remove(const Bytes& name) {
        Record* previous = head_.get();
        while (previous->next && previous->next->name != name)
            previous = previous->next.get();
        if (!previous->next)
            return false;
        previous->next = std::move(previous->next->next);
        return true;
    }

    // The value of the variable, the head included; null when the name is not in the list.
    const Value* find(const Bytes& name) const {
        const Record* stop = searchFromHead<const Record>(head_.get(), name);
        return stop->name == name ? &stop->value : nullptr;
    }

    // Name and value of every record after the head, in list order.
    std::vector<std::pair<Bytes, Value>> entries() const {
        std::vector<std::pair<Bytes, Value>> result;
        for (const Record* r = head_->next.get(); r; r = r->next.get())
            result.emplace_back(r->name, r->value);
        return result;
    }

  private:
    // Stops at the first record with the name, or at the last record of the list.
    template <class R> static R* searchFromHead(R* current, const Bytes& name) {
        while (current->next && current->name != name)
            current = current->next.get();
        return current;
    }

    std::unique_ptr<Record> head_;
};

} // namespace installer
