#include "battle/time/BattleTimeManager.h"

#include "engine/runtime/Time.h"

REGISTER_COMPONENT(BattleTimeManager);

namespace
{
// The battle moves again just before the special skill's animation ends.
constexpr float kEarlyRelease = 0.1f;
} // namespace

void BattleTimeManager::OnDestroy()
{
    // However the battle scene is left, even by a restart during a pause or a freeze, the game outside it runs at its
    // own pace. A battle scene that has replaced this one keeps the scale it has set.
    if (sInstance == this)
        Time::SetScale(1);
}

void BattleTimeManager::SetDefaultTimeScale(float scale)
{
    mDefaultTimeScale = scale;
    RefreshTimeScale();
}

void BattleTimeManager::SetTempTimeScale(float scale, const void* reference)
{
    mTimeToReferenceList.Add(scale, reference);
    RefreshTimeScale();
}

void BattleTimeManager::SetTempTimeScaleTD(float scale, const void* reference)
{
    if (!ContainsRefernce(reference))
        SetTempTimeScale(scale, reference);
}

void BattleTimeManager::RemoveTempTimeScale(const void* reference)
{
    const int index = mTimeToReferenceList.IndexOfValue(reference);
    if (index < 0)
        return;
    mTimeToReferenceList.RemoveAt(index);
    RefreshTimeScale();
}

void BattleTimeManager::RefreshTimeScale()
{
    // Ending a pause or a drag must not end a special skill's freeze.
    if (IsDirectingTime)
        return;
    Time::SetScale(mTimeToReferenceList.Count() == 0 ? mDefaultTimeScale : mTimeToReferenceList.Keys().front());
}

void BattleTimeManager::Clear()
{
    mTimeToReferenceList.Clear();
    SetDefaultTimeScale(1);
}

void BattleTimeManager::SetDirectingSkill(float scale, float resetTime, std::function<void()> endAction)
{
    Start(CoSetDirectingSkill(scale, resetTime, std::move(endAction)));
}

Routine BattleTimeManager::CoSetDirectingSkill(float scale, float resetTime, std::function<void()> endAction)
{
    IsDirectingTime = true;
    Time::SetScale(scale);
    // Even with no time to wait this takes a frame, so that the caller has finished staging before the end is called.
    co_await RealSeconds(resetTime - kEarlyRelease);

    IsDirectingTime = false;
    RefreshTimeScale();
    if (endAction)
        endAction();
}
