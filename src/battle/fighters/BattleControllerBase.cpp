/*
 * Ties a fighter to its body and takes it into and out of a battle. `OnCreate` binds the body on
 * the fighter's own object, `SetBattleGroup` joins a group and listens for its state, and
 * `OnStartBattle` and `OnEndBattle` frame the fighting. `mActor` is the body in use, possibly
 * borrowed, while `mOwnActor` remembers the fighter's own. Much of the code uses `mActor`
 * unchecked, so a body must be bound before a battle. `ForgetPastLife` and `BecomeDefenceObj`
 * reset a fighter for another role.
 */
#include "battle/fighters/BattleControllerBase.h"

#include "battle/fighters/FighterBody.h"
#include "battle/fighters/FighterMaker.h"
#include "battle/fighters/SoulController.h"
#include "battle/model/BattleGroup.h"
#include "battle/rules/BattleUtility.h"
#include "battle/sentences/BattleSentencePassive.h"
#include "core/log/Debug.h"
#include "engine/gfx/Collider.h"

void BattleControllerBase::OnCreate()
{
    // Touches find a fighter by this sphere, not by its model's capsule.
    if (const Ref<CapsuleCollider> capsule = Get<CapsuleCollider>())
        capsule->DestroyComponent();
    const Ref<CapsuleCollider> sphere = Owner().Add<CapsuleCollider>();
    // A capsule as high as its diameter has no straight part left, which makes it a sphere.
    sphere->Height = 2 * sphere->Radius;

    BindActor(Get<FighterBody>());
}

void BattleControllerBase::OnEnable()
{
    if (mActor)
        mActor->PlayStartAnimation();
}

void BattleControllerBase::OnDestroy()
{
    // The group must not call back into a fighter that no longer exists.
    if (CurrentBattleGroup)
        CurrentBattleGroup->RemoveListener(this);
    // A borrowed body is an object of its own, which would otherwise stay behind.
    if (mActor && mActor.Get() != mOwnActor.get())
        mActor->BodyObject().Destroy();
}

void BattleControllerBase::BindActor(Ref<FighterBody> actor)
{
    mActor = std::move(actor);
    const Shared<FighterBody> body = mActor.Pin();
    // Set before the null check, so that binding no body also clears tower-defence mode.
    mIsTDMode = body && body->WalksPath();
    if (!mActor)
        return;
    // A borrowed body lives on another object and leaves `mOwnActor` alone, which is how
    // `OnDestroy` tells the two apart.
    if (&mActor->BodyObject() == &Owner())
        mOwnActor = mActor.Pin();
    mActor->SetController(this);
}

void BattleControllerBase::SetActor(Ref<FighterBody> actor)
{
    // The body must not be null: `BindActor` accepts null, but the next line uses it.
    BindActor(std::move(actor));
    mActor->SetEnable(true);
}

void BattleControllerBase::SetActorTD()
{
    // A fighter already in tower-defence mode keeps its body, which is just bound and enabled
    // again.
    if (mActor)
        SetActor(IsTDMode() ? mActor : FighterMaker::PathBody(Owner()));
}

void BattleControllerBase::ActorSetup(float attackRange, float attackDelay, float moveSpeed)
{
    DefaultCoolDown = attackDelay;
    DefaultAttackRange = attackRange;
    SetMoveSpeed(moveSpeed);
    mActor->SetApproachRange(DefaultAttackRange);
}

void BattleControllerBase::SetMoveSpeed(float speed)
{
    mActor->SetMoveSpeed(speed);
}

RandomGenerator& BattleControllerBase::Draws() const
{
    return CurrentBattleGroup->Draws();
}

bool BattleControllerBase::UsesWorldRules() const
{
    return CurrentBattleGroup->Rules.WorldRules;
}

void BattleControllerBase::SetBattleGroup(BattleGroup& group, bool isPlayer)
{
    // Unsubscribing first keeps a fighter that rejoins the same group from being subscribed twice.
    if (CurrentBattleGroup)
        CurrentBattleGroup->RemoveListener(this);
    // What is still in flight from another battle runs on that battle's clock, and lands in none.
    if (CurrentBattleGroup != &group)
        Projectiles.Clear();
    // Side and group are set before `OnJoining`, so its overrides can already read both.
    IsPlayer = isPlayer;
    CurrentBattleGroup = &group;
    OnJoining();
    // Effects that it gains on joining run from now, not from the start of the battle.
    BattleEffects.Update(group.BattleTime);
    group.AddActor(*this, isPlayer, false);
    Owner().SetLayerRecursively(isPlayer ? BattleUtility::PlayerLayer() : BattleUtility::EnemyLayer());
    OnStarted(*this);
    // Listening starts last, when the fighter is fully set up in its group.
    group.AddListener(this, &BattleControllerBase::OnChangeBattleState);
}

bool BattleControllerBase::IsReadyForBattle() const
{
    return !mActor->IsPlayingDefaultLayer();
}

void BattleControllerBase::OnChangeBattleState(bool isInBattle)
{
    if (!isInBattle)
        StopBattle();
}

void BattleControllerBase::StopBattle()
{
    mActor->Stop();
}

void BattleControllerBase::OnStartBattle(int wave)
{
    IsInBattle = true;
    BattleSentencePassive::OnStartWave(*this, wave);
    BattleSentencePassive::OnHpChange(*this);
    ResetDefaultCooldown();

    // The value is used as a fraction, whatever its name says: 0.02 with 500 maximum hit points
    // prepares a heal of 10. The timer starts at its full delay.
    if (const float share = PropertyOr(Enumerations::ItemPropertyType::DotHealPercent); share > 0)
    {
        mHealRecoveryTime = kHealRecoveryDelay;
        mHealDamage = CreateDamage(DamageInfo::Type::DotHeal, share * MaxHp);
    }
    if (IsDefenceObj)
        return;

    // `ProposeTarget` has to stand first in the condition. With `IsPlayer` first, fighters of the
    // other side would never be offered a target.
    if (!ProposeTarget(FindNextTarget()) && IsPlayer)
        Debug::Log("Not Null TargetController");
}

void BattleControllerBase::OnEndBattle(int)
{
    // The group stays set, so the fighter still belongs to it after the wave.
    IsInBattle = false;
    mActor->Stop();
    ClearAllDamageAndBuff();
}

bool BattleControllerBase::IsLeader() const
{
    return CurrentBattleGroup && FighterRef(CurrentBattleGroup->GetGroup(IsPlayer).LeaderSoulController) == this;
}

std::optional<Vec3> BattleControllerBase::TargetPosition() const
{
    return mActor->TargetPosition;
}

float BattleControllerBase::Radius() const
{
    return mActor->Radius();
}

void BattleControllerBase::AddPassives(const std::vector<ProtoData::BattleSentence>& sentences, bool isLeaderPassive)
{
    // Adds to the existing list, so passing the same sentences twice gives the fighter each
    // passive twice.
    for (const ProtoData::BattleSentence& sentence : sentences)
        Passives.push_back({.IsLeaderPassive = isLeaderPassive, .Sentence = sentence});
}

void BattleControllerBase::BecomeDefenceObj(StatMap stats, float maxHp, bool isDefenceObj)
{
    mStats = std::move(stats);
    TargetCode = BattleTargetCode::All;
    Elemental = Enumerations::ElementalType::All;
    CharacterType = Enumerations::CharacterType::ALL;
    // Properties go before `BuildFinalStats`, which would otherwise apply the old ones to the new
    // stats.
    mProperties.clear();
    IsDefenceObj = isDefenceObj;
    BuildFinalStats();
    // Hit points come from the argument rather than from the stats, and start full.
    MaxHp = CurrentHp = maxHp;
}

void BattleControllerBase::ForgetPastLife()
{
    // A fade still running would otherwise go on to dissolve the fighter in its new life.
    CancelFadeOut();
    if (HaveStatus(SpecialStatus::Polymorphed))
        OnPolymorphEnd();
    BattleEffects.RemoveAll();
    Projectiles.Clear();
    CurrentDamage.reset();
    NextTargetController = LastAttackController = LastHitController = nullptr;
    NextSkill = mLastSkill = nullptr;
    mSummonedList.clear();
    mSummonerID = 0;
    mSummonLifeTime = mHealRecoveryTime = 0;
    // If `mHasFallen` stayed set, `Dead` would do nothing the next time this fighter dies.
    HasPriorityTarget = IsWaitRevive = mHasFallen = false;
    SetIsDead(false);
}
