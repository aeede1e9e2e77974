// The interpreter's view of its two variable stores: a name that is not there flags a fault.

#include "script/TForm1.h"

namespace installer {

namespace {
// A reference text starts with the reference mark, which is not part of the name.
Bytes nameOfReference(const Bytes& ref) {
    return ref.empty() ? ref : ref.substr(1);
}
} // namespace

void TForm1::SetIntVar(const Bytes& name, int32_t value) {
    intVars_->set(name, value);
}

void TForm1::SetStrVar(const Bytes& name, const Bytes& value) {
    strVars_->set(name, value);
}

void TForm1::DeleteIntVar(const Bytes& name) {
    if (!intVars_->remove(name))
        failed_ = 1;
}

void TForm1::DeleteStrVar(const Bytes& name) {
    if (!strVars_->remove(name))
        failed_ = 1;
}

// A missing name gives 0, and so does the head before anything was assigned to it.
int32_t TForm1::GetIntVar(const Bytes& ref) {
    if (const int32_t* value = intVars_->find(nameOfReference(ref)))
        return *value;
    failed_ = 1;
    return 0;
}

void TForm1::GetStrVar(const Bytes& ref, Bytes& out) {
    const Bytes* value = strVars_->find(nameOfReference(ref));
    if (!value) {
        failed_ = 1;
        return;
    }
    out = *value;
    noteWork(static_cast<int64_t>(value->size()));
}

} // namespace installer
