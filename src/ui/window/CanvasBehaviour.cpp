/*
 * Keeps a tree of behaviours that follows the object hierarchy and hands the enabled state down
 * it. A behaviour is listed with its owner's children or among the shared roots, and creation,
 * reparenting and destruction move it between these lists. A refresh works out the state above one
 * behaviour, then passes the result through its subtree, where `OnSetEnabled` applies it to the
 * sub-behaviours first and to the component last.
 */
#include "ui/window/CanvasBehaviour.h"

#include "engine/anim/Animator.h"

REGISTER_COMPONENT(CanvasBehaviour);
REGISTER_COMPONENT(CanvasBehaviourActiveFollower);
REGISTER_COMPONENT(CanvasBehaviourUpdater);

void CanvasBehaviour::SetEnabled(bool enable)
{
    EnabledSelf = enable;
    RefreshEnable();
}

void CanvasBehaviour::SetIgnoreParent(bool ignore)
{
    if (std::exchange(mIgnoreParent, ignore) != ignore)
        RefreshEnable();
}

void CanvasBehaviour::RefreshEnable()
{
    RefreshEnabledRecursive(mIgnoreParent || GetParentEnableRecursive());
}

bool CanvasBehaviour::GetParentEnableRecursive() const
{
    // Leaves out the behaviour's own switch. With A on, B below it off and C below B, the answer
    // is true for B and false for C; a root gets true.
    return !mOwnerBehaviour || (mOwnerBehaviour->GetParentEnableRecursive() && mOwnerBehaviour->EnabledSelf);
}

void CanvasBehaviour::RefreshEnabledRecursive(bool parentEnabled)
{
    OnSetEnabled(parentEnabled && EnabledSelf);
    // Walks a copy, as an enable hook may create, move or destroy behaviours and so change the
    // list.
    for (const Ref<CanvasBehaviour>& child : List(mChildBehaviours))
    {
        if (child)
            child->RefreshEnabledRecursive(parentEnabled && EnabledSelf);
    }
}

void CanvasBehaviour::RefreshCanvasBehaviourHierarchy()
{
    // Has to come before the owner changes, because `Siblings` picks the list by the current
    // owner.
    std::erase(Siblings(), this);
    mOwnerBehaviour = Owner().Parent() ? Owner().Parent()->GetInParents<CanvasBehaviour>() : nullptr;
    AdoptFrom(sRootBehaviours);
    if (mOwnerBehaviour)
        AdoptFrom(mOwnerBehaviour->mChildBehaviours);
    Siblings().push_back(this);
    RefreshEnable();
}

void CanvasBehaviour::RegisterSubBehaviour(SubCanvasBehaviour& sub)
{
    mSubBehaviours.push_back(sub);
    sub.SetEnabled(IsEnabled());
}

void CanvasBehaviour::OnCreate()
{
    RefreshCanvasBehaviourHierarchy();
    mIsAwaken = true;
}

void CanvasBehaviour::OnParentChanged()
{
    // A move before creation needs no work, since `OnCreate` links the behaviour anyway.
    if (mIsAwaken)
        RefreshCanvasBehaviourHierarchy();
}

void CanvasBehaviour::OnDestroy()
{
    std::erase(Siblings(), this);
    for (const Ref<CanvasBehaviour>& child : std::exchange(mChildBehaviours, {}))
    {
        if (!child)
            continue;
        child->mOwnerBehaviour = mOwnerBehaviour;
        Siblings().push_back(child);
    }
}

void CanvasBehaviour::OnSetEnabled(bool enable)
{
    for (const Ref<SubCanvasBehaviour>& sub : std::vector(mSubBehaviours))
    {
        if (sub)
            sub->SetEnabled(enable);
    }
    // Names the base explicitly: the class's own `SetEnabled` would start another refresh and
    // never return.
    Component::SetEnabled(enable);
}

CanvasBehaviour::List& CanvasBehaviour::Siblings() const
{
    return mOwnerBehaviour ? mOwnerBehaviour->mChildBehaviours : sRootBehaviours;
}

void CanvasBehaviour::AdoptFrom(List& candidates)
{
    // Runs backwards, so that erasing an entry does not shift those still to be visited.
    for (size_t index = candidates.size(); index-- > 0;)
    {
        const Ref<CanvasBehaviour> candidate = candidates[index];
        const bool isBelow = candidate && &candidate->Owner() != &Owner() && candidate->Owner().IsInside(Owner());
        if (isBelow)
        {
            candidate->mOwnerBehaviour = this;
            mChildBehaviours.push_back(candidate);
        }
        if (isBelow || !candidate)
            candidates.erase(candidates.begin() + index);
    }
}

void SubCanvasBehaviour::OnCreate()
{
    // Needs a `CanvasBehaviour` on the same object, as the result is used unchecked.
    Get<CanvasBehaviour>()->RegisterSubBehaviour(*this);
}

void CanvasBehaviourActiveFollower::Describe(Members<CanvasBehaviourActiveFollower>& m)
{
    m.Optional(NAMED(Objects)).Optional(NAMED(Animators));
}

void CanvasBehaviourActiveFollower::Apply(bool enable)
{
    for (const Ref<Object>& object : Objects)
    {
        if (object)
            object->SetActive(enable);
    }
    for (const Ref<Animator>& animator : Animators)
    {
        if (!animator)
            continue;
        animator->SetEnabled(enable);
        animator->Rebind();
    }
}

void CanvasBehaviourUpdater::OnCreate()
{
    CanvasBehaviour::OnCreate();
    mUpdateTarget = Get<ICanvasBehaviourUpdater>();
}

void CanvasBehaviourUpdater::OnUpdate()
{
    if (mUpdateTarget)
        mUpdateTarget->UpdateWhileVisible();
}
