#include "adventure/widgets/StageResultSoulSlot.h"

#include "core/assets/BundleNames.h"
#include "core/state/BaseSoulData.h"
#include "core/state/DataManager.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/widgets/ProgressBar.h"

REGISTER_COMPONENT(StageResultSoulSlot);

namespace
{
constexpr double kAnimationSeconds = 1;
} // namespace

void StageResultSoulSlot::Describe(Members<StageResultSoulSlot>& m)
{
    m.Field(NAMED(mLevelText)).Field(NAMED(mExpBar)).Field(NAMED(mSoulIconImage)).Field(NAMED(mExpPercentText));
    m.Field(NAMED(mLevelUpMark));
}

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
    return Format("{0}%", static_cast<int>(std::floor(std::clamp(fraction, 0.0, 1.0) * 100)));
}

void StageResultSoulSlot::Setup(Shared<BaseSoulData> soul, int64_t earnedExp, bool isNormalStage)
{
    if (!Owner().IsActiveInScene() || !soul)
        return;
    mIsAnimationDone = false;
    mSoulData = std::move(soul);
    StopAllRoutines();
    mLevelUpMark->SetActive(false);
    const auto proto = mSoulData->Proto();
    const std::string bundle = isNormalStage ? BundleNames::Illust_Crop() : BundleNames::Face_Box();
    InterfaceExtensionMethods::LoadImageAsync(this, mSoulIconImage, bundle, proto->sResourceName);
    Start(CoShowExpEarnAnimation(earnedExp));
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
    const auto show = [&](int64_t exp) {
        const Remainder left = GetRemainderExp(baseLevel, exp, maxLevel);
        if (left.LevelUps != shownLevelUps)
        {
            shownLevelUps = left.LevelUps;
            mLevelUpMark->SetActive(true);
            ShowLevel(baseLevel + shownLevelUps);
        }
        const bool isAtMax = baseLevel + left.LevelUps >= maxLevel || left.NextLevelExp <= 0;
        ShowFraction(isAtMax ? 1 : static_cast<double>(left.Exp) / left.NextLevelExp);
    };
    for (double elapsed = 0; elapsed < kAnimationSeconds; elapsed += Time::Delta())
    {
        show(soul.Exp + static_cast<int64_t>(earnedExp * (elapsed / kAnimationSeconds)));
        co_await NextFrame();
    }
    show(soul.Exp + earnedExp);
    if (shownLevelUps > 0)
        mLevelText->SetColor(InterfaceUtility::GetSoulLevelColor(soul));
    mIsAnimationDone = true;
}
