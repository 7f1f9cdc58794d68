#pragma once

#include "engine/anim/Curve.h"
#include "engine/scene/Object.h"

#include <deque>

class BattleControllerBase;
class Image;
class Label;

// One floating text.
class BattleText : public Component
{
public:
    static void Describe(Members<BattleText>& m);

    // Shown on request; it fades with the text.
    Ref<Image> IconImage;
    Ref<Image> IconImage2;
    Ref<Label> Text;
};

// Moves pooled texts along curves over their life, in game time.
class TextDrawerBase : public Component
{
public:
    static void Describe(Members<TextDrawerBase>& m);

protected:
    struct RunningText
    {
        float StartTime = 0;
        float EndTime = 0;
        Ref<BattleText> TextObject;
        Vec2 StartAnchoredPos{0};
        float RandomValue = 0;
    };

    // A dressed text and its record, which the caller adjusts and passes to `Run`.
    RunningText Prepare(std::string text, Color color, bool showIcon, float life);
    void Run(const RunningText& running);
    // In the curves' units, at that share of the text's life.
    virtual float SidewaysOffset(const RunningText& running, float age) const = 0;

    std::vector<RunningText> mRunningText;

private:
    void OnLateUpdate() override;
    void Animate(const RunningText& running) const;
    Ref<BattleText> CreateOrGetText();
    void ReturnToPool(BattleText& text);

    Curve mTextCurveY;
    Curve mTextCurveAlpha;
    Curve mTextSizeCurve;
    Curve mTextRotationXCurve;
    Ref<BattleText> mRefText;
    float mDefaultTextSize = 1;
    std::deque<Ref<BattleText>> mTextPool;
};

// Floats one kind of text up from fighters.
class BattleTextDrawer : public TextDrawerBase
{
public:
    enum class Type
    {
        Damage,
        Critical,
        Effect,
        Dodge
    };

    static void Describe(Members<BattleTextDrawer>& m);

    void ShowText(const BattleControllerBase& fighter, std::string text, Color color, bool showIcon);

private:
    float SidewaysOffset(const RunningText&, float age) const override { return mTextCurveX.Evaluate(age); }

    Curve mTextCurveX;
    Type mDrawerType = Type::Damage;
};
ENUM_NAMES(BattleTextDrawer::Type, Damage, Critical, Effect, Dodge)

// Floats texts from where its model text stands, each drifting to a random side.
class SoulTextDrawer : public TextDrawerBase
{
public:
    static void Describe(Members<SoulTextDrawer>& m);

    void ShowText(std::string text, Color color);

private:
    float SidewaysOffset(const RunningText& running, float age) const override { return running.RandomValue * age; }

    // The largest drift over a life.
    float mHorizontalRandom = 0;
};
