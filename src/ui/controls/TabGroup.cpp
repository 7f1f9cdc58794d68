/*
 * Turns toggle changes into tab changes and keeps a highlight on the chosen tab. A toggle going on
 * reaches OnToggleChanged, which raises OnTab, then stores CurrentIndex and slides the highlight.
 * SelectTab stores CurrentIndex first, so the same handler finds nothing new and OnTab stays
 * silent.
 */
#include "ui/controls/TabGroup.h"

#include "engine/anim/Tween.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"

REGISTER_COMPONENT(TabGroup);

void TabGroup::Describe(Members<TabGroup>& m)
{
    m.Requires<ToggleGroup>().Optional("onTab", &TabGroup::OnTab).Optional(NAMED(mToggles));
    m.Optional(NAMED(isAutoSize)).Optional(NAMED(highlightedBtnRectTr));
    m.Optional(NAMED(animationDuration)).Optional(NAMED(animationEase));
    m.Action(NAMED(SelectTab)).Action(NAMED(SelectTabNotCurrent));
}

void TabGroup::OnMembersChanged()
{
    // A list from the template wins. Otherwise the order of the children decides the tab indices,
    // and children without a toggle take up no index.
    if (!mToggles.empty())
        return;
    for (const Ref<Object>& child : Owner().Children())
    {
        if (const Ref<Toggle> toggle = child->Get<Toggle>())
            mToggles.push_back(toggle);
    }
}

void TabGroup::OnCreate()
{
    Get<ToggleGroup>()->AllowsAllOff = false;
    RemakeToggles(mToggles);
    Start(CoPlaceHighlight());
}

Routine TabGroup::CoPlaceHighlight()
{
    // Waits for the end of the frame before reading the tab's place. While CurrentIndex is still
    // -1, MoveHighlight then does nothing.
    co_await EndOfFrame();
    MoveHighlight(CurrentIndex, 0);
}

void TabGroup::RemakeToggles(std::vector<Ref<Toggle>> toggles)
{
    mToggles = std::move(toggles);
    MaxTabCount = ToggleCount();
    for (int index = 0; index < ToggleCount(); ++index)
    {
        const Ref<Toggle>& toggle = mToggles[index];
        if (!toggle)
            continue;
        // The list may hold toggles from an earlier call; dropping their old handler leaves one
        // per toggle, with the new index captured.
        toggle->Changed.Unsubscribe(this);
        toggle->Changed.Subscribe(this, [this, index](bool isOn) { OnToggleChanged(index, isOn); });
        toggle->SetGroup(Get<ToggleGroup>());
    }
}

void TabGroup::OnToggleChanged(int index, bool isOn)
{
    if (!isOn || index == CurrentIndex)
        return;
    OnTab(index);
    CurrentIndex = index;
    MoveHighlight(index, animationDuration);
}

void TabGroup::SelectTab(int index)
{
    CurrentIndex = std::max(index, 0);
    SwitchToggles(CurrentIndex);
}

void TabGroup::SelectTabNotCurrent(int index)
{
    index = std::max(index, 0);
    SwitchToggles(index);
    // A toggle that was on already, as the template left it, has reported no change.
    if (index < ToggleCount())
        OnToggleChanged(index, true);
}

void TabGroup::SelectTabWithoutCallback(int index)
{
    SelectTab(index);
    CurrentIndex = index;
    MoveHighlight(index, 0);
}

void TabGroup::SwitchToggles(int index)
{
    // The group lets no toggle go off before another is on.
    const Ref<Toggle> chosen = index < ToggleCount() ? mToggles[index] : nullptr;
    if (chosen)
        chosen->SetOn(true);
    // Walks a copy, because SetOn can run handlers that replace mToggles through RemakeToggles.
    for (const Ref<Toggle>& toggle : std::vector(mToggles))
    {
        if (toggle && toggle != chosen)
            toggle->SetOn(false);
    }
}

void TabGroup::InteractableTab(int index)
{
    for (int tab = 0; tab < ToggleCount(); ++tab)
    {
        // An index of 2 leaves tabs 0 and 1 tappable; 0 blocks them all.
        if (mToggles[tab])
            mToggles[tab]->Interactable = tab < index;
    }
}

void TabGroup::SetMaxTabCount(int count)
{
    for (int tab = 0; tab < ToggleCount(); ++tab)
    {
        if (mToggles[tab])
            mToggles[tab]->Owner().SetActive(tab < count);
    }
    MaxTabCount = count;
}

void TabGroup::MoveHighlight(int index, float seconds)
{
    if (!highlightedBtnRectTr || index < 0 || index >= ToggleCount() || !mToggles[index])
        return;
    UiRect& tab = mToggles[index]->GetRect();
    if (isAutoSize)
        highlightedBtnRectTr->SetSize(tab.Size());
    tab.RebuildLayout();
    Object& highlight = highlightedBtnRectTr->Owner();
    // A running move is ended first, so that two tweens don't pull the highlight to different tabs
    // after quick changes.
    Tween::KillAll(highlight);
    Tween::MoveTo(highlight, tab.Owner().Position(), seconds).SetEase(animationEase);
}
