/*
 * Clones an object tree in two passes. The first builds the objects and their components and
 * records which original each one stands for; the second assigns the component fields and points
 * links into the tree at the copies, while links that lead elsewhere keep their target. The pairs
 * must be complete and sorted before the second pass, since lookups are binary searches.
 * Instantiation then renames the copy and places it under the given parent, or under the active
 * scene's top when there is none.
 */
#include "engine/scene/TreeCopier.h"

#include "engine/scene/ActionBinding.h"
#include "engine/scene/Scenes.h"

namespace
{
// Shared pointers are left out: their content belongs to the original as much as to the copy.
bool MayHoldLinks(const Type& type)
{
    // A record answers true without a look at its fields, so a record that lists its own type
    // cannot recurse forever. Lists and maps depend on what they contain: a list of numbers is
    // skipped whole.
    switch (type.Category)
    {
    case Type::Kind::Link:
    case Type::Kind::Event:
    case Type::Kind::Record: return true;
    case Type::Kind::List: return MayHoldLinks(type.As<ListType>().Element());
    case Type::Kind::Map: return MayHoldLinks(type.As<MapType>().Mapped());
    default: return false;
    }
}

// Adds to the totals, so they must start at zero. An object with two components and one child that
// has one component gives 5 entities and 3 components.
void Count(const Object& object, size_t& entities, size_t& components)
{
    entities += 1 + object.Components().size();
    components += object.Components().size();
    for (int index = 0; index < object.ChildCount(); ++index)
        Count(object.Child(index), entities, components);
}
} // namespace

Ref<Object> Instantiate(const Object& original, Ref<Object> parent)
{
    const Shared<Object> copy = TreeCopier::Copy(original);
    copy->SetName(original.Name() + "(Clone)");
    TreeCopier::Place(copy, parent.IsSet() ? *parent : Scenes::Active().Top());
    return *copy;
}

Shared<Object> TreeCopier::Copy(const Object& original)
{
    TreeCopier copier;
    size_t entities = 0, components = 0;
    Count(original, entities, components);
    copier.mCounterparts.reserve(entities);
    copier.mComponents.reserve(components);
    Shared<Object> copy = copier.CopyStructure(original);
    // The pairs were recorded in tree order; CounterpartOf needs them ordered by the original's
    // address.
    std::ranges::sort(copier.mCounterparts, {}, &std::pair<const Entity*, Entity*>::first);
    // Fields wait until the whole structure exists, because a component may link to one that is
    // created after it.
    for (const auto& [from, to] : copier.mComponents)
        copier.CopyFields(to->Class().Listed(), to->Record(), from->Record());
    // A separate loop, so that no component is notified while another still lacks its fields.
    for (const auto& [from, to] : copier.mComponents)
        to->NotifyMembersChanged();
    return copy;
}

void TreeCopier::Place(Shared<Object> tree, Object& parent)
{
    parent.Adopt(tree);
    tree->RefreshActive();
}

Shared<Object> TreeCopier::CopyStructure(const Object& original)
{
    Shared<Object> copy = Object::CreateDetached(original.mName);
    copy->mActive = original.mActive;
    copy->mLayer = original.mLayer;
    copy->mPosition = original.mPosition;
    copy->mRotation = original.mRotation;
    copy->mScale = original.mScale;
    mCounterparts.emplace_back(&original, copy.get());

    copy->mComponents.reserve(original.mComponents.size());
    copy->mChildren.reserve(original.mChildren.size());
    for (const auto& component : original.mComponents)
    {
        Component& twin = copy->Attach(component->Class());
        twin.SetEnabled(component->IsEnabled());
        mCounterparts.emplace_back(component.get(), &twin);
        mComponents.emplace_back(component.get(), &twin);
    }
    for (const auto& child : original.mChildren)
        copy->Adopt(CopyStructure(*child));
    return copy;
}

void TreeCopier::CopyFields(const MemberList& members, void* to, const void* from)
{
    for (const Member& field : members.Fields)
        field.GetType().Assign(field.In(to), field.In(from));
    // Two names may describe one field, so nothing is redirected until everything is assigned.
    for (const Member& field : members.Fields)
        Redirect(field.GetType(), field.In(to));
}

// Handlers without a binding or a living owner are not carried over. An owner inside the tree is
// replaced by its copy; one outside it is subscribed again as it is.
void TreeCopier::CopyBindings(EventBase& to, const EventBase& from)
{
    for (const auto& handler : from.Handlers())
    {
        if (handler->Binding && handler->Owner)
            ActionBinding::Subscribe(to, static_cast<Component&>(*CounterpartOf(handler->Owner.Get())),
                                     handler->Binding);
    }
}

void TreeCopier::Redirect(const Type& type, void* value)
{
    if (!MayHoldLinks(type))
        return;
    switch (type.Category)
    {
    case Type::Kind::Link: type.As<LinkType>().Set(value, CounterpartOf(type.As<LinkType>().Get(value))); break;
    case Type::Kind::Event: {
        auto& event = *static_cast<EventBase*>(value);
        // The event is emptied while its former handlers live on in a temporary, so it can be
        // refilled without walking the list that is being added to.
        CopyBindings(event, std::exchange(event, {}));
        break;
    }
    case Type::Kind::Record:
        for (const Member& field : type.As<RecordType>().Listed().Fields)
            Redirect(field.GetType(), field.In(value));
        break;
    case Type::Kind::List: {
        const auto& list = type.As<ListType>();
        for (size_t index = 0; index < list.Size(value); ++index)
            Redirect(list.Element(), list.At(value, index));
        break;
    }
    // Only maps get here, as the check at the top turns the remaining kinds away. Their keys are
    // left as assigned.
    default: {
        const auto& map = type.As<MapType>();
        map.ForEach(value, [&](const void*, void* mapped) { Redirect(map.Mapped(), mapped); });
    }
    }
}

Entity* TreeCopier::CounterpartOf(const Entity* original) const
{
    // Null and entities outside the tree have no pair and are returned unchanged.
    const auto found = std::ranges::lower_bound(mCounterparts, original, {}, &std::pair<const Entity*, Entity*>::first);
    return found == mCounterparts.end() || found->first != original ? const_cast<Entity*>(original) : found->second;
}
