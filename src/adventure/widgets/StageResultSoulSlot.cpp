/*
 * Animates the experience that one soul earned. Setup resets the slot, starts the count and loads
 * the pictures. For a second the count feeds a growing amount through GetRemainderExp, which turns
 * it into levels gained and a rest for the bar, and a change in the levels sets off the level-up
 * effects. IsAnimationDone turns true when the final amount is on show.
 */
#include "adventure/widgets/StageResultSoulSlot.h"

#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/BaseSoulData.h"
#include "core/state/DataManager.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/overlays/GlobalSlidingCanvas.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/widgets/ProgressBar.h"

REGISTER_COMPONENT(StageResultSoulSlot);

namespace
{
constexpr double kAnimationSeconds = 1;
// Rising past one of these levels tells the player what the next levels bring.
constexpr int kGuideLevels[] = {20, 30, 60};
} // namespace

void StageResultSoulSlot::Describe(Members<StageResultSoulSlot>& m)
{
    m.Field(NAMED(mLevelText)).Field(NAMED(mExpBar)).Field(NAMED(mSoulIconImage)).Field(NAMED(mExpPercentText));
    m.Field(NAMED(mLevelUpMark)).Optional(NAMED(mImageClass)).Optional(NAMED(mSoulFrameImage));
    m.Optional(NAMED(mShiny)).Optional(NAMED(mAnimator));
}

bool StageResultSoulSlot::PassesGuideLevel(int baseLevel, int newLevel)
{
    // The base level may equal a guide level but the new one must exceed it: 20 to 21 passes,
    // while 19 to 20 and 21 to 30 do not.
    return std::ranges::any_of(kGuideLevels, [&](int level) { return baseLevel <= level && newLevel > level; });
}

// The experience counts from the start of the base level. If levels 1 and 2 cost 100 and 150, then
// 300 from level 1 buys two levels and leaves 50 towards level 3's cost. A missing row counts as a
// cost of 0 and ends the walk, which also keeps it from buying levels for nothing.
StageResultSoulSlot::Remainder StageResultSoulSlot::GetRemainderExp(int baseLevel, int64_t exp, int maxLevel)
{
    Remainder result{.Exp = exp};
    for (int level = baseLevel; level < maxLevel; ++level)
    {
        const auto row = DataManager::Stats().Find(level);
        result.NextLevelExp = row ? row->Exp : 0;
        if (result.NextLevelExp <= 0 || result.Exp < result.NextLevelExp)
            return result;
        result.Exp -= result.NextLevelExp;
        ++result.LevelUps;
    }
    result.NextLevelExp = 0;
    return result;
}

std::string StageResultSoulSlot::Percent(double fraction)
{
    // The floor keeps an unfinished bar below 100%: 0.999 reads 99%.
    return Format("{0}%", static_cast<int>(std::floor(std::clamp(fraction, 0.0, 1.0) * 100)));
}

void StageResultSoulSlot::Setup(Shared<BaseSoulData> soul, int64_t earnedExp, bool isNormalStage)
{
    // An inactive slot or a null soul leaves everything as it was, including the done flag, so a
    // caller waiting on that flag isn't held up by a slot that never started.
    if (!Owner().IsActiveInScene() || !soul)
        return;
    if (mShiny)
        mShiny->SetActive(false);
    mIsAnimationDone = false;
    mSoulData = std::move(soul);
    // A count still running from an earlier Setup would go on writing to the same labels and bar,
    // so it is stopped before the new one starts.
    StopAllRoutines();
    mLevelUpMark->SetActive(false);
    const auto proto = mSoulData->Proto();
    const StaticResourceManager& art = *StaticResourceManager::Instance();
    if (mSoulFrameImage)
        mSoulFrameImage->SetSprite(art.GetSoulFrame(proto->iDefaultGrade));
    Start(CoShowExpEarnAnimation(earnedExp));
    if (mImageClass)
        mImageClass->Owner().SetActive(isNormalStage);
    if (!isNormalStage)
    {
        InterfaceExtensionMethods::LoadImageAsync(this, mSoulIconImage, BundleNames::Face_Box(), proto->sResourceName);
        return;
    }
    InterfaceExtensionMethods::LoadImageAsync(this, mSoulIconImage, BundleNames::Illust_Crop(), proto->sResourceName);
    if (mImageClass)
        mImageClass->SetSprite(art.ClassIcons[proto->eClassType]);
}

Routine StageResultSoulSlot::CoPlayAni()
{
    if (!mAnimator)
        co_return;
    mAnimator->RestartState();
    // The animator is tested again on each check because it can go away during the wait.
    co_await Until([this] { return !mAnimator || mAnimator->NormalizedTime() >= 1; });
}

void StageResultSoulSlot::ShowFraction(double fraction)
{
    mExpBar->SetFillAmount(static_cast<float>(std::clamp(fraction, 0.0, 1.0)));
    mExpPercentText->SetText(Percent(fraction));
}

void StageResultSoulSlot::ShowLevel(int level)
{
    mLevelText->SetText(InterfaceUtility::FormatLevel(level));
}

Routine StageResultSoulSlot::CoShowExpEarnAnimation(int64_t earnedExp)
{
    // The count works on a copy, so a change to the shared soul while it runs can't move the
    // starting level or experience. The soul must still hold its values from before the gain,
    // because earnedExp is added on top of them.
    const BaseSoulData soul = *mSoulData;
    const int baseLevel = soul.Level;
    const int maxLevel = DataManager::GameSettings().GetSoulMaxLevel(soul);
    ShowLevel(baseLevel);
    mLevelText->SetColor(Color{1, 1, 1, 1});
    if (baseLevel >= maxLevel)
    {
        ShowFraction(1);
        co_await NextFrame();
        mIsAnimationDone = true;
        co_return;
    }

    int shownLevelUps = 0;
    // True when the count of levels gained changed with this amount.
    const auto show = [&](int64_t exp, bool isLast) {
        const Remainder left = GetRemainderExp(baseLevel, exp, maxLevel);
        const bool rose = left.LevelUps != shownLevelUps;
        if (rose)
        {
            shownLevelUps = left.LevelUps;
            mLevelUpMark->SetActive(true);
            ShowLevel(baseLevel + shownLevelUps);
            // The shine and the level-up animation start with each new level, so that a quick rise plays them through.
            if (mShiny)
                mShiny->SetActive(true);
            Start(CoPlayAni());
            if (!isLast && PassesGuideLevel(baseLevel, baseLevel + shownLevelUps))
                if (const Ref<GlobalSlidingCanvas> guide = GlobalSlidingCanvas::Instance())
                    guide->PlayGuideSoulLevelup();
        }
        // A next-level cost of 0 counts as the maximum too, which keeps the division below from
        // dividing by zero.
        const bool isAtMax = baseLevel + left.LevelUps >= maxLevel || left.NextLevelExp <= 0;
        ShowFraction(isAtMax ? 1 : static_cast<double>(left.Exp) / left.NextLevelExp);
        return rose;
    };
    for (double elapsed = 0; elapsed < kAnimationSeconds; elapsed += Time::Delta())
    {
        // The share grows with time: with 200 experience at the start and 1000 earned, a quarter
        // of a second shows 450.
        show(soul.Exp + static_cast<int64_t>(earnedExp * (elapsed / kAnimationSeconds)), false);
        co_await NextFrame();
    }
    // The loop ends before it shows the whole amount, so this last call puts the exact result on
    // screen however long the frames were.
    if (show(soul.Exp + earnedExp, true))
        mLevelText->SetColor(InterfaceUtility::GetSoulLevelColor(soul));
    mIsAnimationDone = true;
}
