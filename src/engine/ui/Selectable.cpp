/*
 * Keeps the press and hover state of a control and derives its look from it. The pointer hooks all
 * go through SetPointerState, which notes the time when the pressed state flips. CurrentLook
 * computes the fade from that time whenever it is asked, so no update per frame is needed here.
 */
#include "engine/ui/Selectable.h"

#include "engine/runtime/Time.h"
#include "engine/ui/InputGroup.h"

void StateColors::Describe(Members<StateColors>& m)
{
    m.Optional("normal", &StateColors::Normal).Optional("highlighted", &StateColors::Highlighted);
    m.Optional("pressed", &StateColors::Pressed).Optional("disabled", &StateColors::Disabled);
    m.Optional("multiplier", &StateColors::Multiplier).Optional("fade", &StateColors::FadeSeconds);
}

void Selectable::Describe(Members<Selectable>& m)
{
    m.Base<UiComponent>().Optional("interactable", &Selectable::Interactable).Optional("colors", &Selectable::Colors);
    m.Optional("pressedScale", &Selectable::PressedScale).Optional("greyWhenDisabled", &Selectable::GreyWhenDisabled);
    m.Setter("pressedColor", &Selectable::SetPressedColor).Setter("disabledColor", &Selectable::SetDisabledColor);
}

Event<Selectable&>& Selectable::Operated()
{
    static Event<Selectable&> operated;
    return operated;
}

bool Selectable::AcceptsInput() const
{
    return Interactable && IsActiveAndEnabled() && InputGroup::AllowsInteraction(Owner());
}

Selectable::Look Selectable::CurrentLook() const
{
    // Alpha stays at 1, so the multiplier changes the brightness but not the opacity.
    const Color gain{Colors.Multiplier, Colors.Multiplier, Colors.Multiplier, 1};
    if (!Interactable)
        return {Colors.Disabled * gain, 1, GreyWhenDisabled};

    // A press shows at once, so that the shortest tap is seen; only the release fades.
    const auto elapsed = static_cast<float>(Time::PreciseUnscaledNow() - mPressChangedAt);
    // With a fade of 0.2 seconds, 0.05 seconds after the release gives 0.75. A fade of 0 fails the
    // comparison, so nothing is divided by it.
    const float pressed = IsPressed() ? 1 : elapsed < Colors.FadeSeconds ? 1 - elapsed / Colors.FadeSeconds : 0;
    const Color resting = mIsUnderPointer ? Colors.Highlighted : Colors.Normal;
    return {Math::Lerp(resting, Colors.Pressed, pressed) * gain, Math::Lerp(1.f, PressedScale, pressed), false};
}

void Selectable::OnPointerDown(const PointerEvent&)
{
    // A control that refuses input is still marked as under the pointer, but not as down.
    SetPointerState(AcceptsInput(), true);
}

void Selectable::OnPointerUp(const PointerEvent&)
{
    SetPointerState(false, mIsUnderPointer);
}

void Selectable::OnPointerEnter(const PointerEvent&)
{
    SetPointerState(mIsDown, true);
}

void Selectable::OnPointerExit(const PointerEvent&)
{
    SetPointerState(mIsDown, false);
}

void Selectable::SetPointerState(bool isDown, bool isUnderPointer)
{
    // Must compare before the fields are overwritten. Sliding off a held control starts the fade,
    // and sliding back presses it again, since mIsDown survives both.
    if (IsPressed() != (isDown && isUnderPointer))
        mPressChangedAt = Time::PreciseUnscaledNow();
    mIsDown = isDown;
    mIsUnderPointer = isUnderPointer;
}
