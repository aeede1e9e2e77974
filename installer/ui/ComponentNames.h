#pragma once
// The window's rule for component names, shared by every backend: a name is empty or an identifier
// (a letter or underscore, then letters, digits and underscores), and no two components of the
// window share a non-empty name, compared without regard to case.

#include "ui/Platform.h"

#include <map>

namespace installer {

class ComponentNames {
public:
    // The window's own components, which hold their names from the start.
    ComponentNames();

    static bool isIdentifier(const Bytes& name);

    // Gives `component` the name `name`, releasing its old one; throws PlatformError when refused.
    void assign(ComponentId component, const Bytes& name);
    // Forgets a destroyed component, freeing its name.
    void release(ComponentId component);
    Bytes nameOf(ComponentId component) const;

private:
    static Bytes folded(const Bytes& name);
    std::map<Bytes, ComponentId> owners_;  // folded name -> component
    std::map<ComponentId, Bytes> names_;   // component -> name as given
};

}  // namespace installer
