/*
 * Applies special statuses to a fighter and lends it another body while it is polymorphed.
 * ApplyStatus and RemoveStatus keep a count for each status, and the Internal methods carry the
 * effect to the body, several of them writing it to the recording as well. SetPolymorph puts a
 * borrowed body in place of the fighter's own, and OnPolymorphEnd undoes the swap, the fixed skill
 * and any changed default skills.
 */
#include "battle/fighters/BattleControllerBase.h"
#include "battle/fighters/FighterBody.h"
#include "battle/model/Recording.h"
#include "core/state/DataManager.h"

bool BattleControllerBase::ApplyStatus(SpecialStatus status)
{
    // True for the first holder only. With two stuns applied, the calls return true then false,
    // and the two removals return false then true.
    return ++mSpecialStatus[static_cast<size_t>(status)] == 1;
}

bool BattleControllerBase::RemoveStatus(SpecialStatus status)
{
    // Asking HaveStatus first keeps a removal without a matching apply from lowering the count.
    return HaveStatus(status) && --mSpecialStatus[static_cast<size_t>(status)] == 0;
}

void BattleControllerBase::SetCrazyInternal(bool crazy)
{
    // The side flips on each call, whatever the argument says, so calls to start and to end must
    // alternate.
    IsPlayer = !IsPlayer;
    // The old target was picked for the other side, so it is dropped.
    if (TargetController())
        SetTarget(nullptr);
    mActor->SetCrazy(crazy);
}

void BattleControllerBase::SetStunInternal(bool stun)
{
    Recording::Write(CurrentBattleGroup, StunMessage{BattleID, stun});
    mActor->SetStun(stun);
}

void BattleControllerBase::SetFleeInternal(Vec3 direction)
{
    Recording::Write(CurrentBattleGroup, FleeMessage{BattleID, true, direction});
    mActor->SetFlee(direction);
}

void BattleControllerBase::RemoveFleeInternal()
{
    Recording::Write(CurrentBattleGroup, FleeMessage{BattleID, false, Vec3(0)});
    mActor->RemoveFlee();
}

void BattleControllerBase::SetHideInternal(bool hide)
{
    // Only hiding touches the group here; showing again changes just the recording and the body.
    if (hide)
        CurrentBattleGroup->CharacterRemove(*this, IsPlayer);
    Recording::Write(CurrentBattleGroup, HideMessage{BattleID, hide});
    mActor->SetHide(hide);
}

void BattleControllerBase::ApplyKnockback(Vec3 direction)
{
    if (!mActor->IsKnockbackAvailable())
        return;
    mActor->SetAnimation(FighterBody::kKnockbackHash, direction);
    Recording::Write(CurrentBattleGroup, AnimMessage{BattleID, FighterBody::kKnockbackHash, direction});

    mActor->HoldForKnockback();
}

void BattleControllerBase::SetDestination(Vec3 position)
{
    mActor->SetDestination(position);
    Recording::Write(CurrentBattleGroup, MoveMessage{BattleID, position});
}

void BattleControllerBase::SetDestinationWithTeleport(Vec3 position)
{
    mActor->SetDestinationWithTeleport(position);
    Recording::Write(CurrentBattleGroup, TeleportMessage{BattleID, position});
}

void BattleControllerBase::SetPolymorph(Ref<FighterBody> actor, float polymorphTime, int fixedSkill)
{
    if (mActor)
        mActor->PathPause(true);
    mActor->SetEnable(false);
    // Read before the body changes, so that the same target can be set again on the new one.
    const FighterRef target = TargetController();

    SetActor(std::move(actor));
    mFollowActor = true;
    // With no time at all it would never run out.
    mPolymorphLifeTime = std::max(polymorphTime, std::numeric_limits<float>::min());
    ApplyStatus(SpecialStatus::Polymorphed);
    mFixedSkill = fixedSkill;
    ResetDefaultCooldown();
    SetTargetInternal(target);
}

void BattleControllerBase::OnPolymorphEnd()
{
    // Keeps hold of the borrowed body, which is still needed after SetActor has replaced it.
    const Ref<FighterBody> borrowed = mActor;
    const FighterRef target = TargetController();

    SetActor(mOwnActor.get());
    ReturnActor();
    // Has to follow SetActor, because it works on whichever body mActor names.
    ReleaseEndedStatuses();
    if (mActor)
        mActor->PathPause(false);

    mFollowActor = false;
    mPolymorphLifeTime = 0;
    RemoveStatus(SpecialStatus::Polymorphed);
    mFixedSkill = -1;
    ResetDefaultCooldown();
    if (!mSwitchDefaultSkills.empty())
        DefaultSkills = std::exchange(mSwitchDefaultSkills, {});
    RefreshApproachRange(NextSkill);
    SetTargetInternal(target);

    // Both bodies must still exist here, so the borrowed one is destroyed last.
    if (CurrentBattleGroup)
        CurrentBattleGroup->ChangeTargetActor(*borrowed, *mActor);
    borrowed->BodyObject().Destroy();
}

// An effect that ended during a polymorph released only the borrowed body.
void BattleControllerBase::ReleaseEndedStatuses()
{
    if (mActor->IsStunned && !HaveStatus(SpecialStatus::Stunned))
        mActor->SetStun(false);
    if (!HaveStatus(SpecialStatus::Fleed))
        mActor->RemoveFlee();
    if (mActor->IsHidden && !HaveStatus(SpecialStatus::Hidden))
        mActor->SetHide(false);
}

void BattleControllerBase::ChangeDefaultSkills(const std::vector<int>& skillIds)
{
    // Saves the skills on the first change only. Going from A to B to C keeps A saved, and A is
    // what OnPolymorphEnd restores.
    if (mSwitchDefaultSkills.empty())
        mSwitchDefaultSkills = DefaultSkills;
    SetDefaultSkills(skillIds);
}

void BattleControllerBase::SetDefaultSkills(const std::vector<int>& skillIds)
{
    DefaultSkills.clear();
    for (const int id : skillIds)
    {
        // An id of 0 is skipped, so 5, 0, 7 leaves two skills.
        if (id != 0)
            DefaultSkills.push_back(DataManager::Skills()[id]);
    }
}
