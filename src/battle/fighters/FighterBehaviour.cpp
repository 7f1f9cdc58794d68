#include "battle/fighters/BattleControllerBase.h"
#include "battle/fighters/FighterBody.h"
#include "battle/model/Recording.h"
#include "battle/rules/BattleUtility.h"
#include "battle/sentences/BattleSentencePassive.h"
#include "battle/sentences/BattleSentenceSkill.h"
#include "core/log/Debug.h"
#include "core/state/DataManager.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Time.h"

using Property = Enumerations::ItemPropertyType;

namespace
{
constexpr float kSlowestAttackSpeed = 0.5f;
constexpr float kFastestAttackSpeed = 2;
// Every skill of this model draws the whole enemy side.
constexpr std::string_view kProvokingBody = "mob_entyoung_g01(Clone)";

// True in the frame in which a running timer runs out.
bool CountDown(float& timer, float delta)
{
    return timer > 0 && (timer -= delta) <= 0;
}
} // namespace

void BattleControllerBase::OnUpdate()
{
    if (IsDefenceObj)
        return;
    if (mFollowActor)
        Owner().SetPosition(mActor->BodyObject().Position());

    if (CurrentBattleGroup)
    {
        const float time = CurrentBattleGroup->BattleTime;
        Cooldowns.Update(time);
        BattleEffects.Update(time);
        BattleSentencePassive::OnTick(*this, time);
    }
    if (IsFighting())
        AdvanceTimers(Time::Delta());
    if (IsFighting() && mActor->CanUseSkill)
        Act();
    ExecuteDueProjectiles();
}

void BattleControllerBase::AdvanceTimers(float delta)
{
    if (CountDown(mHealRecoveryTime, delta))
    {
        mHealRecoveryTime = kHealRecoveryDelay;
        DamageInfo heal = mHealDamage;
        OnDamageTaken(heal);
    }
    if (mSummonLifeTime > 0)
    {
        CurrentHp -= delta * MaxHp / mSummonLifeTime;
        if (CurrentHp <= 0)
        {
            mSummonLifeTime = CurrentHp = 0;
            Dead();
        }
    }
    if (CountDown(mPolymorphLifeTime, delta))
        OnPolymorphEnd();
}

void BattleControllerBase::Act()
{
    if (NextTargetController)
        SetTarget(std::exchange(NextTargetController, nullptr));
    KeepTarget();

    if (IsNextSkillReady())
    {
        Aim();
        if (mActor->IsInRange(NextSkill->AttackRange))
            return UseNextSkill();
        if (mActor->CanMove)
            return;
    }
    TryDefaultAttack();
}

void BattleControllerBase::KeepTarget()
{
    if (IsTDMode())
    {
        if (IsNearbyTarget())
            return;
        const FighterRef nearby = FindNearbyTarget();
        if (!nearby || !ProposeTarget(nearby))
            SetTargetInternal(nearby);
    }
    else if (!mActor->TargetBody())
    {
        if (const FighterRef closest = FindNextTarget())
            ProposeTarget(closest);
        else
            Debug::Log("not FoundEnemy");
    }
}

bool BattleControllerBase::ProposeTarget(const FighterRef& candidate)
{
    HasPriorityTarget = false;
    BattleSentencePassive::OnTarget(*this, candidate);
    if (TargetController())
        return false;
    SetTargetInternal(candidate);
    return true;
}

void BattleControllerBase::Aim()
{
    HasPriorityTarget = false;
    BattleSentencePassive::OnTarget(*this, TargetController());
    BattleSentenceSkill::OnTarget(NextSkill, *this, TargetController());
}

bool BattleControllerBase::IsNextSkillReady() const
{
    return NextSkill && !HaveStatus(SpecialStatus::SkillBlocked) && !HaveStatus(SpecialStatus::Polymorphed) &&
           Cooldowns.CanUseSkill(NextSkill->ID) && CanUseSkillGlobal();
}

void BattleControllerBase::UseNextSkill()
{
    const SkillRow skill = NextSkill;
    const float cooldown =
        skill->Cooldown / (1 + PropertyOr(Property::CoolTimeReduction) + PropertyOr(Property::T4_CooltimeReduce));
    mActor->SetAnimation(PlayableAnimation::AnimationHash(skill->AnimationTrackName));
    Cooldowns.UseSkill(skill->ID, cooldown);
    OnActiveSkillUsed(*skill);

    mLastSkill = skill;
    BattleSentencePassive::OnUseSkill(*this, skill);
    UseSkillGlobal();
    SetNextSkill(nullptr);
    RecordSkill(*skill, false, cooldown, 1);

    if (mActor->BodyObject().Name() == kProvokingBody)
    {
        for (const FighterRef& enemy : FighterList(CurrentBattleGroup->GetGroup(false).Controllers))
            enemy->SetTarget(this);
    }
    if (const SkillRow pacer = FirstDefaultSkill())
    {
        const float length = mActor->GetAnimationTotalLength(skill->AnimationTrackName);
        ResetDefaultCooldown();
        Cooldowns.AddCooldown(pacer->ID, length + DataManager::GameSettings().SkillPostDelay);
    }
}

void BattleControllerBase::TryDefaultAttack()
{
    if (DefaultSkills.empty() || !Cooldowns.CanUseSkill(DefaultSkills.front()->ID))
        return;
    Aim();
    if (!mActor->IsInRange(DefaultAttackRange))
        return;

    const float speed =
        std::clamp(FinalStat(Enumerations::SoulStatusType::AttackSpeed), kSlowestAttackSpeed, kFastestAttackSpeed);
    const float cooldown = IsPolymorphed() ? DefaultCoolDown : DefaultCoolDown / speed;
    const int drawn = Draws().Range(0, static_cast<int>(DefaultSkills.size()));
    const SkillRow attack = DefaultSkills.at(mFixedSkill >= 1 ? mFixedSkill : drawn);

    mActor->SetAnimation(PlayableAnimation::AnimationHash(attack->AnimationTrackName), speed, 0, false);
    Cooldowns.UseSkill(DefaultSkills.front()->ID, cooldown);
    mLastSkill = attack;
    RecordSkill(*attack, true, cooldown, speed);
    BattleSentencePassive::OnUseSkill(*this, attack);
}

void BattleControllerBase::RecordSkill(const ProtoData::SkillProto& skill, bool isDefaultAttack, float cooldown,
                                       float speed) const
{
    Recording::Write(CurrentBattleGroup, SkillMessage{.BattleID = BattleID,
                                                      .IsDefaultAttack = isDefaultAttack,
                                                      .SkillProtoID = skill.ID,
                                                      .CoolTime = cooldown,
                                                      .AnimSpeed = speed,
                                                      .LookDirection = mActor->LookDirection,
                                                      .Position = mActor->BodyObject().Position()});
}

void BattleControllerBase::ResetDefaultCooldown()
{
    if (const SkillRow pacer = FirstDefaultSkill())
        Cooldowns.RemoveCooldown(pacer->ID);
}

void BattleControllerBase::SetNextSkill(SkillRow skill, bool)
{
    RefreshApproachRange(skill);
    NextSkill = skill ? ResolveNextSkill(std::move(skill)) : nullptr;
    OnNextSkillChanged();
}

void BattleControllerBase::RefreshApproachRange(const SkillRow& skill)
{
    mActor->SetApproachRange(skill ? std::min(skill->AttackRange, DefaultAttackRange) : DefaultAttackRange);
}

void BattleControllerBase::ChooseLastReadySkill(bool isAutoUse)
{
    for (const SkillRow& skill : Skills)
    {
        if (Cooldowns.CanUseSkill(skill->ID))
            SetNextSkill(skill, isAutoUse);
    }
}

FighterRef BattleControllerBase::TargetController() const
{
    const Ref<FighterBody> target = mActor->TargetBody();
    return target ? target->Controller : nullptr;
}

void BattleControllerBase::SetTargetInternal(const FighterRef& target)
{
    mActor->Stop();
    mActor->SetTarget(target ? target->Body() : nullptr);
    Recording::Write(CurrentBattleGroup, TargetMessage{BattleID, target ? target->BattleID : TargetMessage::kNoTarget});
}

FighterRef BattleControllerBase::FindNextTarget()
{
    return CurrentBattleGroup->FindClosestEnemy(*this, IsPlayer, BattleTargetCode::All);
}

FighterRef BattleControllerBase::FindNearbyTarget()
{
    return CurrentBattleGroup->FindNearbyEnemy(*this, IsPlayer, BattleTargetCode::All, DefaultAttackRange);
}

bool BattleControllerBase::IsNearbyTarget() const
{
    // The squared distance against the plain range, as in the search.
    const FighterRef target = TargetController();
    return target && Math::SquaredLength(Position() - target->Position()) < DefaultAttackRange;
}

FighterRef BattleControllerBase::ApplyPriorityTarget(BattleTargetCode code, BattleTargetCondition condition,
                                                     FighterRef target)
{
    if (IsTDMode())
        return target;
    if (HaveStatus(SpecialStatus::TeamReversed) || HaveStatus(SpecialStatus::Taunted))
        return nullptr;

    const bool keeps = target && BattleUtility::IsTargetable(*this, code, *target) &&
                       BattleUtility::IsTargetableCondition(*this, condition, *target);
    const FighterRef chosen = keeps ? target : CurrentBattleGroup->FindPriorityEnemy(*this, code, condition);
    if (!chosen)
        return target;
    HasPriorityTarget = true;
    CurrentTargetCode = code;
    CurrentTargetCondition = condition;
    return chosen;
}

void BattleControllerBase::OnChagneTargetActor(FighterBody& previous, FighterBody& current)
{
    if (mActor->TargetBody() != &previous)
        return;
    Debug::Log(Format("{0} : TargetActor Changed {1} -> {2}", mActor->BodyObject().Name(), previous.BodyObject().Name(),
                      current.BodyObject().Name()));
    SetTargetInternal(current.Controller);
}

void BattleControllerBase::OnCharacterRemove(BattleControllerBase& removed, bool)
{
    const bool targetsItsBody = mActor->TargetBody() == removed.Body();
    if (!targetsItsBody && TargetController() != &removed)
        return;
    if (!targetsItsBody)
        Debug::Log("버그유발했었음");
    SetTargetInternal(nullptr);
}
