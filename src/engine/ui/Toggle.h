#pragma once

#include "engine/ui/Selectable.h"

class Graphic;
class Toggle;

// Keeps at most one of its toggles on. A toggle directly below it joins by itself.
class ToggleGroup : public Component
{
public:
    static void Describe(Members<ToggleGroup>& m);

    // The toggle that is on, if any.
    Ref<Toggle> Chosen() const;
    void SetAllOff();

    bool AllowsAllOff = false;

private:
    friend class Toggle;

    std::vector<Ref<Toggle>> mToggles;
};

// A control that a tap switches on or off.
class Toggle : public Selectable
{
public:
    static void Describe(Members<Toggle>& m);

    bool IsOn() const { return mIsOn; }
    // Raises `Changed` at once, if it is a change. A group may refuse to have its last toggle switched off.
    void SetOn(bool isOn) { Switch(isOn, true); }
    void SetOnSilently(bool isOn) { Switch(isOn, false); }

    Ref<ToggleGroup> Group() const { return mGroup; }
    void SetGroup(Ref<ToggleGroup> group);

    void OnPointerClick(const PointerEvent& event) override;

    Event<bool> Changed;

protected:
    void OnCreate() override;
    void OnMembersChanged() override { ShowState(); }

private:
    void Switch(bool isOn, bool notify);
    void ShowState();

    bool mIsOn = false;
    Ref<ToggleGroup> mGroup;
    std::vector<Ref<Object>> mShownWhenOn;
    std::vector<Ref<Object>> mShownWhenOff;
    std::vector<Ref<Graphic>> mTinted;
    Color mOnColor;
    Color mOffColor;
};
