#pragma once

#include "engine/anim/Ease.h"
#include "engine/scene/Object.h"

class Toggle;
class UiRect;

// Makes toggles a tab bar: one is on, and an optional highlight follows it. Unless the template lists the toggles, they
// are its children.
class TabGroup : public Component
{
public:
    static void Describe(Members<TabGroup>& m);

    int ToggleCount() const { return static_cast<int>(mToggles.size()); }
    Ref<Toggle> GetToggleAtIndex(int index) const { return mToggles.at(index); }
    Ref<Toggle> operator[](int index) const { return GetToggleAtIndex(index); }

    // Without `OnTab`, and the highlight stays where it is.
    void SelectTab(int index);
    // As the player would.
    void SelectTabNotCurrent(int index);
    // Without `OnTab`; the highlight jumps there.
    void SelectTabWithoutCallback(int index);

    // Only the tabs below the index can be tapped.
    void InteractableTab(int index);
    void InteractableTab(bool interactable) { InteractableTab(interactable ? ToggleCount() : 0); }
    // Hides the tabs from there on.
    void SetMaxTabCount(int count);
    void RemakeToggles(std::vector<Ref<Toggle>> toggles);

    // With the new tab, while `CurrentIndex` is still the old one.
    Event<int> OnTab;
    int CurrentIndex = -1;
    int MaxTabCount = -1;

protected:
    void OnCreate() override;
    void OnMembersChanged() override;

private:
    void OnToggleChanged(int index, bool isOn);
    void SwitchToggles(int index);
    void MoveHighlight(int index, float seconds);
    Routine CoPlaceHighlight();

    std::vector<Ref<Toggle>> mToggles;
    bool isAutoSize = false;
    Ref<UiRect> highlightedBtnRectTr;
    float animationDuration = 0.15f;
    Ease animationEase = Ease::OutSine;
};
