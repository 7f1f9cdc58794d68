#pragma once

#include "ui/window/CanvasBehaviour.h"

class Animator;
class Image;
class Label;
class ProgressBar;
struct BaseSoulData;

// One soul of the team after a battle or a sweep, filling its experience bar and counting up its levels.
class StageResultSoulSlot : public CanvasBehaviour
{
public:
    struct Remainder
    {
        int64_t Exp = 0;
        int LevelUps = 0;
        int64_t NextLevelExp = 0;
    };

    static void Describe(Members<StageResultSoulSlot>& m);

    void Setup(Shared<BaseSoulData> soul, int64_t earnedExp, bool isNormalStage);
    bool IsAnimationDone() const { return mIsAnimationDone; }

    // What is left of the experience past the levels that it buys, from the base level. The walk stops at the
    // maximum level and at the table's end, where the next level's experience is 0.
    static Remainder GetRemainderExp(int baseLevel, int64_t exp, int maxLevel);
    // Whole percents, never rounded up.
    static std::string Percent(double fraction);
    // Whether rising from the base level to the new one passes a level at which the level-up guide is told.
    static bool PassesGuideLevel(int baseLevel, int newLevel);

private:
    Routine CoShowExpEarnAnimation(int64_t earnedExp);
    Routine CoPlayAni();
    void ShowFraction(double fraction);
    void ShowLevel(int level);

    Ref<Label> mLevelText;
    Ref<ProgressBar> mExpBar;
    Ref<Image> mSoulIconImage;
    Ref<Image> mImageClass;
    Ref<Image> mSoulFrameImage;
    Ref<Label> mExpPercentText;
    Ref<Object> mLevelUpMark;
    Ref<Object> mShiny;
    Ref<Animator> mAnimator;
    Shared<BaseSoulData> mSoulData;
    bool mIsAnimationDone = true;
};
