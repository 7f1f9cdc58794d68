/*
 * Switches a control on and off and lets a group keep one of its toggles on. Taps and the setters
 * meet in Switch, which asks the group for its chosen toggle, changes both states and raises the
 * events. The group holds only the list, which SetGroup maintains.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

REGISTER_COMPONENT(ToggleGroup);
REGISTER_COMPONENT(Toggle);

void ToggleGroup::Describe(Members<ToggleGroup>& m)
{
    m.Optional("allowAllOff", &ToggleGroup::AllowsAllOff);
}

Ref<Toggle> ToggleGroup::Chosen() const
{
    const auto found =
        std::ranges::find_if(mToggles, [](const Ref<Toggle>& toggle) { return toggle && toggle->IsOn(); });
    return found == mToggles.end() ? nullptr : *found;
}

void ToggleGroup::SetAllOff()
{
    // Switch refuses to turn off the last toggle of a group, so the rule is lifted for this one
    // call.
    const bool allowed = std::exchange(AllowsAllOff, true);
    if (const Ref<Toggle> chosen = Chosen())
        chosen->SetOn(false);
    AllowsAllOff = allowed;
}

void Toggle::Describe(Members<Toggle>& m)
{
    m.Base<Selectable>().Optional("on", &Toggle::mIsOn).Optional("group", &Toggle::mGroup);
    m.Optional("onChange", &Toggle::Changed);
    m.Optional("whenOn", &Toggle::mShownWhenOn).Optional("whenOff", &Toggle::mShownWhenOff);
    m.Optional("tinted", &Toggle::mTinted)
        .Optional("onColor", &Toggle::mOnColor)
        .Optional("offColor", &Toggle::mOffColor);
}

void Toggle::OnCreate()
{
    // Even a group set by the template passes through SetGroup, which enters the toggle in the
    // list; without one, the parent's group is taken.
    SetGroup(mGroup || !Owner().Parent() ? mGroup : Owner().Parent()->Get<ToggleGroup>());
}

void Toggle::SetGroup(Ref<ToggleGroup> group)
{
    // Takes this toggle out, even when it rejoins the same group, so it is never listed twice.
    // Entries whose toggle is gone leave too.
    if (mGroup)
        std::erase_if(mGroup->mToggles, [this](const Ref<Toggle>& toggle) { return !toggle || toggle == this; });
    mGroup = group;
    if (!mGroup)
        return;
    // Asked before the toggle joins, so Chosen can only find another. The newcomer yields, without
    // an event.
    if (mIsOn && mGroup->Chosen())
    {
        mIsOn = false;
        ShowState();
    }
    mGroup->mToggles.push_back(this);
}

void Toggle::OnPointerClick(const PointerEvent&)
{
    if (!AcceptsInput())
        return;
    Operated()(*this);
    SetOn(!mIsOn);
}

void Toggle::Switch(bool isOn, bool notify)
{
    // Looked up before mIsOn changes; afterwards the group might name this toggle instead of the
    // one to switch off.
    const Ref<Toggle> chosen = mGroup ? mGroup->Chosen() : nullptr;
    if (isOn == mIsOn || (chosen == this && !mGroup->AllowsAllOff))
        return;

    mIsOn = isOn;
    ShowState();
    // Both toggles have their new state before either event, and the one going off reports first.
    if (isOn && chosen)
    {
        chosen->mIsOn = false;
        chosen->ShowState();
        if (notify)
            chosen->Changed(false);
    }
    if (notify)
        Changed(isOn);
}

void Toggle::ShowState()
{
    for (const Ref<Object>& object : mShownWhenOn)
        if (object)
            object->SetActive(mIsOn);
    for (const Ref<Object>& object : mShownWhenOff)
        if (object)
            object->SetActive(!mIsOn);
    for (const Ref<Graphic>& graphic : mTinted)
        if (graphic)
            graphic->SetColor(mIsOn ? mOnColor : mOffColor);
}
