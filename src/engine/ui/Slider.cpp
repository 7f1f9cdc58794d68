/*
 * Turns a press or drag along the track into a fraction, then into a value that is rounded,
 * clamped and shown by moving anchors. Every change of value passes through SetValueSilently;
 * SetValue adds the event.
 */
#include "engine/ui/Slider.h"

REGISTER_COMPONENT(Slider);

void Slider::Describe(Members<Slider>& m)
{
    m.Base<Selectable>()
        .Optional("min", &Slider::mMin)
        .Optional("max", &Slider::mMax)
        .Optional("value", &Slider::mValue);
    m.Optional("wholeNumbers", &Slider::WholeNumbers).Optional("onChange", &Slider::Changed);
    m.Optional("fillRect", &Slider::mFill).Optional("handle", &Slider::mHandle);
}

void Slider::OnMembersChanged()
{
    // Before creation nothing is shown yet; OnCreate does the same work then.
    if (IsCreated())
        SetValueSilently(mValue);
}

void Slider::SetValue(float value)
{
    const float before = mValue;
    SetValueSilently(value);
    if (mValue != before)
        Changed(mValue);
}

void Slider::SetValueSilently(float value)
{
    // Rounds before it clamps, so the limit has the last word: 9.7 in a range of 0 to 9 becomes
    // 10, then 9.
    mValue = std::max(mMin, std::min(WholeNumbers ? std::nearbyint(value) : value, mMax));
    const float fraction = NormalizedValue();
    if (mFill)
        mFill->SetAnchors({0, mFill->AnchorMin().y}, {fraction, mFill->AnchorMax().y});
    if (mHandle)
        mHandle->SetAnchors({fraction, mHandle->AnchorMin().y}, {fraction, mHandle->AnchorMax().y});
}

void Slider::SetRange(float min, float max)
{
    mMin = min;
    mMax = max;
    // Even an unchanged value needs this call, as its fraction depends on the range.
    SetValue(mValue);
}

void Slider::OnPointerDown(const PointerEvent& event)
{
    Selectable::OnPointerDown(event);
    OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event)
{
    if (!AcceptsInput())
        return;
    UiRect& track = mHandle ? *mHandle->ParentRect() : GetRect();
    const Rect area = track.LocalRect();
    SetNormalizedValue(Math::InverseLerp(area.Min.x, area.Max.x, track.ScreenToLocal(event.Position).x));
}
