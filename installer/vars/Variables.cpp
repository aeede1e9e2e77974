#include "vars/Variables.h"

namespace installer {

namespace {
// A reference text starts with the reference mark, which is not part of the name.
Bytes nameOfReference(const Bytes& ref) {
    return ref.empty() ? ref : ref.substr(1);
}
} // namespace

std::optional<int32_t> Variables::GetIntVar(const Bytes& ref) const {
    if (const int32_t* value = ints_.find(nameOfReference(ref)))
        return *value;
    return std::nullopt;
}

const Bytes* Variables::GetStrVar(const Bytes& ref) const {
    return strs_.find(nameOfReference(ref));
}

bool Variables::AppendToStrVar(const Bytes& name, const Bytes& tail) {
    Bytes* text = strs_.find(name);
    if (!text)
        return false;
    text->append(tail);
    return true;
}

} // namespace installer
