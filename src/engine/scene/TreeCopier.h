#pragma once

#include "engine/scene/Object.h"

#include <utility>
#include <vector>

// Copies a tree of objects through its components' descriptions.
class TreeCopier
{
public:
    // The copy is detached: no hook but `OnMembersChanged` has run.
    static Shared<Object> Copy(const Object& original);
    // Puts a detached tree into a scene, which creates its components.
    static void Place(Shared<Object> tree, Object& parent);

private:
    Shared<Object> CopyStructure(const Object& original);
    void CopyFields(const MemberList& members, void* to, const void* from);
    void CopyBindings(EventBase& to, const EventBase& from);
    void Redirect(const Type& type, void* value);
    Entity* CounterpartOf(const Entity* original) const;

    // Each original object and component with its copy, sorted by the original once the structure is copied.
    std::vector<std::pair<const Entity*, Entity*>> mCounterparts;
    std::vector<std::pair<const Component*, Component*>> mComponents;
};
