#pragma once
// The script's controls: one record per control, in creation order, after a head record that holds
// no control and is never taken as one.

#include "ui/Platform.h"
#include "vars/VariableList.h"

#include <memory>

namespace installer {

struct objek {
    ComponentId control = kNoComponent;
    Bytes name;
    std::unique_ptr<objek> next;
    Bytes label; // where a click continues the script; empty until a1 binds one
};

class ObjekList {
  public:
    ObjekList() : head_(std::make_unique<objek>()) { head_->name = kHeadName; }
    ~ObjekList() {
        auto record = std::move(head_);
        while (record)
            record = std::move(record->next);
    }
    ObjekList(const ObjekList&) = delete;
    ObjekList& operator=(const ObjekList&) = delete;

    // The record after the head with exactly this name, or null.
    objek* find(const Bytes& name) {
        for (objek* r = head_->next.get(); r; r = r->next.get())
            if (r->name == name)
                return r;
        return nullptr;
    }

    objek& append(const Bytes& name, ComponentId control) {
        objek* last = head_.get();
        while (last->next)
            last = last->next.get();
        last->next = std::make_unique<objek>();
        last->next->name = name;
        last->next->control = control;
        return *last->next;
    }

    // Unlinks the record and hands it to the caller, who still has to destroy its control.
    std::unique_ptr<objek> unlink(const Bytes& name) {
        for (objek* previous = head_.get(); previous->next; previous = previous->next.get()) {
            if (previous->next->name != name)
                continue;
            auto record = std::move(previous->next);
            previous->next = std::move(record->next);
            return record;
        }
        return nullptr;
    }

  private:
    std::unique_ptr<objek> head_;
};

} // namespace installer
