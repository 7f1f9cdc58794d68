#pragma once

#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiComponent.h"

// The tints that a control, with everything on it, takes in each state.
struct StateColors
{
    static void Describe(Members<StateColors>& m);

    Color Normal;
    Color Highlighted;
    Color Pressed{0.8f, 0.8f, 0.8f, 1};
    Color Disabled;
    float Multiplier = 1;
    float FadeSeconds = 0.08f;
};

// The base of the controls: it can be switched off, and shows when it is pressed.
class Selectable : public UiComponent, public PressHandler, public HoverHandler
{
public:
    struct Look
    {
        Color Tint;
        float Scale = 1;
        bool IsGrey = false;
    };

    static void Describe(Members<Selectable>& m);

    // Raised when the player taps any button, toggle or drop-down, before its own event.
    static Event<Selectable&>& Operated();

    // Its own switch and those of the input groups above it are on, and it is enabled.
    bool AcceptsInput() const;
    bool IsPressed() const { return mIsDown && mIsUnderPointer; }
    Look CurrentLook() const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;

    bool Interactable = true;
    StateColors Colors;
    float PressedScale = 1;
    bool GreyWhenDisabled = false;

protected:
    void OnDisable() override { SetPointerState(false, false); }

private:
    void SetPressedColor(Color color) { Colors.Pressed = color; }
    void SetDisabledColor(Color color) { Colors.Disabled = color; }
    void SetPointerState(bool isDown, bool isUnderPointer);

    bool mIsDown = false;
    bool mIsUnderPointer = false;
    double mPressChangedAt = std::numeric_limits<float>::lowest();
};
