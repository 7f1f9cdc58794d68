#pragma once

#include "engine/ui/UiComponent.h"

// Moves its rectangle sideways, clear of a notch on the left (`Plus`) or on the right (`Minus`).
class SafeAreaWithNotch : public UiComponent
{
public:
    enum class MultiplyType
    {
        Plus,
        Minus
    };

    static void Describe(Members<SafeAreaWithNotch>& m);

private:
    void OnCreate() override;
    void OnRectResized() override { Refresh(); }
    void Refresh();

    MultiplyType multiply = MultiplyType::Plus;
    std::optional<Vec2> mInitPos;
};
ENUM_NAMES(SafeAreaWithNotch::MultiplyType, Plus, Minus)

// Scales a part of the interface so that the reference size covers the screen, where its layer only fits into it.
class SubCanvasExpendScaler : public UiComponent
{
public:
    enum class ScaleType
    {
        BasedOnBoth,
        BasedOnHeight,
        BasedOnWidth
    };

    static void Describe(Members<SubCanvasExpendScaler>& m);

private:
    void OnEnable() override { Refresh(); }
    void OnLateUpdate() override { Refresh(); }
    void Refresh();

    ScaleType mMode = ScaleType::BasedOnBoth;
    Vec2 mScreenSize{0};
    Vec2 mRefResolution{0};
};
ENUM_NAMES(SubCanvasExpendScaler::ScaleType, BasedOnBoth, BasedOnHeight, BasedOnWidth)

// Squeezes content that is wider than `MaxWidth`.
class FitOnConstantWidth : public UiComponent
{
public:
    static void Describe(Members<FitOnConstantWidth>& m);

    float MaxWidth = 300;

private:
    void OnStart() override { OnRectResized(); }
    void OnRectResized() override;
};

// Puts a rectangle to the left of a centred text.
class LocalStandard2Posion : public Component
{
public:
    static void Describe(Members<LocalStandard2Posion>& m);

    // Call it after changing the text.
    void ShowUpdate();

private:
    Ref<UiRect> localPos;
    Ref<UiRect> targetTrans;
};
