/*
 * Two maps are kept in step: one finds the owner of a folded name, the other the name as a
 * component was given it. Assigning checks a new name against the first map and only then releases
 * the old one, so a refusal changes nothing. Unnamed components appear in the second map alone,
 * which is why several may be nameless.
 */
#include "window/ComponentNames.h"

#include <algorithm>

namespace installer {

namespace {
// The window's own components; the script's components get keys from 1 up.
constexpr ComponentKey kTimer = -1;
constexpr ComponentKey kActionList = -2;
constexpr ComponentKey kTemplateAction = -3;

bool isAsciiLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isAsciiDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
} // namespace

ComponentNames::ComponentNames() {
    // Taken before any other key can be assigned, so a control called "HODINY" is refused.
    assign(kTimer, "hodiny");
    assign(kActionList, "ActionList1");
    assign(kTemplateAction, "Buttonclick");
}

bool ComponentNames::isIdentifier(const Bytes& name) {
    if (name.empty())
        return false;
    const auto first = static_cast<unsigned char>(name.front());
    if (!isAsciiLetter(first) && first != '_')
        return false;
    // The empty name was turned away above, so begin() + 1 is in range; a single letter leaves
    // nothing to test and passes.
    return std::all_of(name.begin() + 1, name.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return isAsciiLetter(c) || isAsciiDigit(c) || c == '_';
    });
}

Bytes ComponentNames::folded(const Bytes& name) {
    Bytes result = name;
    for (char& ch : result)
        if (ch >= 'a' && ch <= 'z')
            ch = static_cast<char>(ch - 'a' + 'A');
    return result;
}

void ComponentNames::assign(ComponentKey component, const Bytes& name) {
    if (!name.empty()) {
        if (!isIdentifier(name))
            throw PlatformError("\"" + name + "\" is not a valid component name");
        const auto taken = owners_.find(folded(name));
        // A component may take its own name again in another case: going from "edit1" to "Edit1"
        // finds itself as the owner.
        if (taken != owners_.end() && taken->second != component)
            throw PlatformError("A component named " + name + " already exists");
    }
    release(component);
    names_[component] = name;
    if (!name.empty())
        owners_[folded(name)] = component;
}

void ComponentNames::release(ComponentKey component) {
    const auto it = names_.find(component);
    if (it == names_.end())
        return;
    // The owner entry goes first, because its key is folded from the text that the last line
    // erases.
    if (!it->second.empty())
        owners_.erase(folded(it->second));
    names_.erase(it);
}

Bytes ComponentNames::nameOf(ComponentKey component) const {
    const auto it = names_.find(component);
    return it == names_.end() ? Bytes{} : it->second;
}

} // namespace installer
