#pragma once
// The window's rule for component names: a name is empty or an identifier (a letter or underscore,
// then letters, digits and underscores), and no two components of the window (its own timer and
// actions, the script's controls and their click actions) share a non-empty name, compared
// without regard to case.

#include "Basics.h"

#include <map>

namespace installer {

// Identifies one component among the names; the owner hands them out.
using ComponentKey = int;

class ComponentNames {
  public:
    // The window's own components, which hold their names from the start.
    ComponentNames();

    static bool isIdentifier(const Bytes& name);
    // The form in which names are compared: ASCII letters in upper case.
    static Bytes folded(const Bytes& name);

    // Gives `component` the name `name`, releasing its old one; throws PlatformError when refused.
    void assign(ComponentKey component, const Bytes& name);
    // Forgets a destroyed component, freeing its name.
    void release(ComponentKey component);
    Bytes nameOf(ComponentKey component) const;

  private:
    std::map<Bytes, ComponentKey> owners_; // folded name -> component
    std::map<ComponentKey, Bytes> names_;  // component -> name as given
};

} // namespace installer
