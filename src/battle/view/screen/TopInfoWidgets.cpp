/*
 * Drives three battle widgets: the row of wave bubbles, the kill counter and the damage modifier.
 * Each is filled by its Setup, which must run before the widget shows anything meaningful. After
 * that the wave marker moves through a routine started by SetWaveMark, while the kill counter
 * updates itself from the battle group's listener calls.
 */
#include "battle/view/screen/TopInfoWidgets.h"

#include "battle/fighters/BattleControllerBase.h"
#include "battle/formations/DefenceFormation.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/ScopeGuard.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "ui/widgets/ProgressBar.h"

REGISTER_COMPONENT(WaveBubble);
REGISTER_COMPONENT(DefenceBubble);
REGISTER_COMPONENT(DamageModifierInfo);

namespace
{
constexpr float kMarkDelay = 2;
constexpr float kMarkSeconds = 1;
} // namespace

void WaveBubble::Describe(Members<WaveBubble>& m)
{
    m.Field(NAMED(mCurrentParticle)).Field(NAMED(mClearParticle)).Field(NAMED(mNormalWaveSprite));
    m.Field(NAMED(mBossWaveSprite)).Field(NAMED(mBubbleList)).Field(NAMED(mObj_IdleEffectList));
}

void WaveBubble::Setup(int waveCount, bool isBossLast)
{
    // Bubbles beyond the wave count are switched off. With five bubbles, three waves and a boss
    // last, 0 to 2 show and bubble 2 gets the boss sprite.
    for (int wave = 0; wave < std::ssize(mBubbleList); ++wave)
    {
        mBubbleList[wave]->Owner().SetActive(wave < waveCount);
        mBubbleList[wave]->SetSprite(isBossLast && wave == waveCount - 1 ? mBossWaveSprite : mNormalWaveSprite);
    }
    mCurrentParticle->SetActive(true);
    mCurrentParticle->SetPosition(BubblePosition(0));
    ShowIdleEffect(0);
}

void WaveBubble::SetWaveMark(int nextWave)
{
    // A wave past the last bubble is ignored, since the routine indexes the list without a check.
    if (nextWave < std::ssize(mBubbleList))
        Start(CoMoveMark(nextWave));
}

Routine WaveBubble::CoMoveMark(int nextWave)
{
    // A special skill or a boss's entrance hides the bar, which ends this routine early.
    const ScopeGuard arrive([this, nextWave] {
        if (IsDestroyed() || !mCurrentParticle || !mClearParticle || !mBubbleList[nextWave])
            return;
        ShowIdleEffect(nextWave);
        mCurrentParticle->SetPosition(BubblePosition(nextWave));
        mClearParticle->SetActive(false);
    });

    co_await Seconds(kMarkDelay);
    ShowIdleEffect(std::nullopt);
    const Vec3 from = mCurrentParticle->Position();
    const Vec3 to = BubblePosition(nextWave);
    mClearParticle->SetActive(true);
    mClearParticle->SetPosition(from);
    for (float elapsed = 0; elapsed < kMarkSeconds; elapsed += Time::Delta())
    {
        // The loop stops before the factor reaches 1, so the exact end position comes from the
        // scope guard.
        mCurrentParticle->SetPosition(Math::Lerp(from, to, elapsed / kMarkSeconds));
        co_await NextFrame();
    }
}

Vec3 WaveBubble::BubblePosition(int wave) const
{
    // Setup may just have switched bubbles on or off, so the layout is rebuilt before a position
    // is read.
    Get<UiRect>()->RebuildLayout();
    return mBubbleList[wave]->Owner().Position();
}

void WaveBubble::ShowIdleEffect(std::optional<int> wave)
{
    // An empty optional equals no index, so nullopt turns all the effects off.
    for (int index = 0; index < std::ssize(mObj_IdleEffectList); ++index)
        mObj_IdleEffectList[index]->SetActive(wave == index);
}

void DefenceBubble::Describe(Members<DefenceBubble>& m)
{
    m.Field(NAMED(mProgressBar)).Field(NAMED(mRatioText));
}

void DefenceBubble::Setup(const DefenceFormation& formation, BattleGroup& group)
{
    mTotalMonsterCount = formation.TotalMonsterCount();
    group.Listeners.push_back(this);
    ShowCount();
}

void DefenceBubble::OnControllerRemove(BattleControllerBase& fighter, bool isPlayer)
{
    if (isPlayer || fighter.IsSummoned())
        return;
    ++mKilledMonsterCount;
    ShowCount();
}

void DefenceBubble::ShowCount()
{
    // The lower bound of 1 avoids dividing by zero when there are no monsters. 3 kills of 12 fill
    // 0.25 of the bar.
    mProgressBar->SetFillAmount(static_cast<float>(mKilledMonsterCount) /
                                static_cast<float>(std::max(mTotalMonsterCount, 1)));
    mRatioText->SetText(Format("{0}/{1}", mKilledMonsterCount, mTotalMonsterCount));
}

void DamageModifierInfo::Describe(Members<DamageModifierInfo>& m)
{
    m.Field(NAMED(mUpArrow)).Field(NAMED(mDownArrow)).Field(NAMED(mAmountText));
}

void DamageModifierInfo::Setup(float multiplier)
{
    // A multiplier of 1 hides the whole widget; 1.25 shows 25% with the up arrow, 0.75 shows 25%
    // with the down arrow.
    Owner().SetActive(multiplier != 1);
    mAmountText->SetText(Format("{0:0}%", std::abs(multiplier - 1) * 100));
    mUpArrow->SetActive(multiplier > 1);
    mDownArrow->SetActive(multiplier < 1);
}
