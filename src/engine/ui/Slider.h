#pragma once

#include "engine/ui/Selectable.h"

// A number chosen by dragging a handle from left to right.
class Slider : public Selectable, public DragHandler
{
public:
    static void Describe(Members<Slider>& m);

    float Value() const { return mValue; }
    // Clamps and rounds the value, and raises `Changed` at once if that is a change.
    void SetValue(float value);
    void SetValueSilently(float value);
    // From 0 at the least value to 1 at the most.
    float NormalizedValue() const { return Math::InverseLerp(mMin, mMax, mValue); }
    void SetNormalizedValue(float fraction) { SetValue(Math::Lerp(mMin, mMax, fraction)); }

    float MinValue() const { return mMin; }
    float MaxValue() const { return mMax; }
    // Brings the value into the range, as `SetValue` does.
    void SetRange(float min, float max);

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

    Event<float> Changed;
    bool WholeNumbers = false;

protected:
    void OnCreate() override { SetValueSilently(mValue); }
    void OnMembersChanged() override;

private:
    float mMin = 0;
    float mMax = 1;
    float mValue = 0;
    // Both are anchored along their parents; the handle's parent is the track that touches are measured on.
    Ref<UiRect> mFill;
    Ref<UiRect> mHandle;
};
