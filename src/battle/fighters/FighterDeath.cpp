/*
 * Takes a fighter out of the battle when it falls and can bring it back later. Dead marks the
 * fall, tells the summoner, ends the effects and leaves the group, then hands over to OnFallen.
 * StartFadeOut lets the body lie and dissolve, and Revive stops that and starts CoRevive.
 * mHasFallen guards Dead against a second run, while mIsDead is the state that listeners hear
 * about.
 */
#include "battle/fighters/BattleControllerBase.h"
#include "battle/fighters/FighterBody.h"
#include "battle/model/BattleGroup.h"

namespace
{
constexpr float kLyingTime = 3;
constexpr float kDissolveTime = 1;
} // namespace

void BattleControllerBase::SetIsDead(bool dead)
{
    // The exchange hands back the old value, so listeners are told on a change and not on a
    // repeated call.
    if (std::exchange(mIsDead, dead) != dead)
        std::get<Event<const DeadEventArgs&>>(mNotifications)({dead});
}

void BattleControllerBase::Dead()
{
    if (std::exchange(mHasFallen, true))
        return;
    SetIsDead(true);
    if (const FighterRef summoner = CurrentBattleGroup->GetControllerWithID(mSummonerID); summoner && IsSummoned())
        summoner->OnSummonedMonsterDead(*this);
    if (HaveStatus(SpecialStatus::Polymorphed))
        OnPolymorphEnd();
    mSummonedList.clear();

    // Effects end first, as ending one may start an animation or, by way of another death, revive this fighter.
    ClearAllDamageAndBuff();
    // CoRevive lowers this flag, so finding it down means the fighter lives again and must stay in
    // its group.
    if (!mHasFallen)
        return;
    mActor->SetAnimation(PlayableAnimation::AnimationHash("Death"), 1, 0, true);
    mActor->Stop();

    // A fighter that is waiting to revive keeps IsInBattle and skips OnDead.
    if (IsWaitRevive)
    {
        CurrentBattleGroup->CharacterRemove(*this, IsPlayer);
    }
    else
    {
        CurrentBattleGroup->RemoveActor(*this, IsPlayer);
        OnDead(*this);
        IsInBattle = false;
    }
    OnFallen();
}

void BattleControllerBase::ClearAllDamageAndBuff()
{
    // Walks backwards, so that RemoveAt does not shift the entries still to be visited.
    // Projectiles with an owner stay.
    for (int index = Projectiles.Count() - 1; index >= 0; --index)
    {
        if (!Projectiles.Values()[index].Owner.IsSet())
            Projectiles.RemoveAt(index);
    }
    BattleEffects.Clear();
}

void BattleControllerBase::StartFadeOut()
{
    if (!IsWaitRevive)
        mFadeOut = Start(CoWaitAndFadeOut());
}

Routine BattleControllerBase::CoWaitAndFadeOut()
{
    co_await Seconds(kLyingTime);
    co_await mActor->ShowDissolve(kDissolveTime);
    OnFadedOut();
}

void BattleControllerBase::CancelFadeOut()
{
    if (!mFadeOut)
        return;
    std::exchange(mFadeOut, nullptr).Stop();
    mActor->CancelDissolve();
}

bool BattleControllerBase::Revive(float hp, Vec3 position, Quat rotation, float wait)
{
    if (!mIsDead || IsWaitRevive || IsDestroyed())
        return false;
    CancelFadeOut();
    if (!Owner().IsActive())
    {
        // Its clocks have stood still since it faded.
        Owner().SetActive(true);
        Cooldowns.Update(CurrentBattleGroup->BattleTime);
        BattleEffects.Update(CurrentBattleGroup->BattleTime);
    }
    Start(CoRevive(hp, position, rotation, wait));
    return true;
}

Routine BattleControllerBase::CoRevive(float hp, Vec3 position, Quat rotation, float wait)
{
    if (wait > 0)
    {
        IsWaitRevive = true;
        co_await Seconds(wait);
        // The battle may have ended during the wait.
        if (!CurrentBattleGroup)
            co_return;
    }
    Owner().SetPosition(CurrentBattleGroup->Bound.ClampIntoStage(position));
    Owner().SetRotation(rotation);
    mActor->Stop();

    // Lowered before the event goes out, since Dead returns at once while it is up.
    mHasFallen = false;
    SetIsDead(false);
    CurrentHp = std::min(hp, MaxHp);
    // A negative id means the group no longer holds the fighter, so it has to join again.
    if (CurrentBattleGroup->GetBattleID(*this) < 0)
        CurrentBattleGroup->AddActor(*this, IsPlayerWithoutTeamReverse(), true);
    else
        CurrentBattleGroup->RecordComeback(*this);

    mActor->ClearAnimation();
    OnStarted(*this);
    mActor->ShowReviveEffect();
    IsWaitRevive = false;
}
