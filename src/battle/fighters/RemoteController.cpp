/*
 * Plays back one fighter of a recorded battle. A spawn message fills in its record, level and hit
 * points, and later messages then drive its body, cooldowns, effects and target. The battle group
 * has to be set before the messages that look fighters up by ID, because their handlers use it
 * unchecked. Cooldowns and effects advance on the group's battle time. A damage message that
 * leaves no hit points runs the death, after which a monster fades out and is returned, unless a
 * revive stops that first.
 */
#include "battle/fighters/RemoteController.h"

#include "battle/fighters/FighterBody.h"
#include "battle/fighters/FighterMaker.h"
#include "battle/fighters/SoulOutfit.h"
#include "battle/model/BattleGroup.h"
#include "battle/rules/BattleUtility.h"
#include "core/state/DataManager.h"
#include "engine/runtime/Log.h"

REGISTER_COMPONENT(RemoteController);

namespace
{
constexpr float kLyingTime = 3;
constexpr float kDissolveTime = 1;
// The recorded animation runs a little ahead, so that the body's strikes never lag behind the recorded hits.
constexpr float kSkillSpeedUp = 1.01f;
const int kDeathHash = PlayableAnimation::AnimationHash("Death");

} // namespace

void RemoteController::SetNetworkBattleGroup(BattleGroup& group, bool isPlayer)
{
    CurrentBattleGroup = &group;
    IsPlayer = isPlayer;
    Owner().SetLayerRecursively(isPlayer ? BattleUtility::PlayerLayer() : BattleUtility::EnemyLayer());
}

void RemoteController::OnUpdate()
{
    // Without a group there is no battle time to advance by.
    if (!CurrentBattleGroup)
        return;
    Cooldowns.Update(CurrentBattleGroup->BattleTime);
    BattleEffects.Update(CurrentBattleGroup->BattleTime);
}

void RemoteController::OnAttack(BattleControllerBase& target, AnimationEventInfo, EventInvokeType invokeType, Vec3,
                                bool isArea)
{
    // This fighter is the attacker here. Its body gets the hit-back only for a single-target
    // strike that is not a skill, on a target that is still fighting.
    if (target.IsFighting() && invokeType != EventInvokeType::Skill && !isArea)
        Body()->ApplyHitBack();
}

void RemoteController::OnStartBattle(int)
{
    IsInBattle = true;
}

void RemoteController::OnEndBattle(int)
{
    IsInBattle = false;
    Body()->Stop();
}

void RemoteController::HandleMessage(const SpawnMessage& message)
{
    FighterBody& body = *Body();
    if (message.IsRevive)
    {
        // A fallen monster that comes back does not go back to the pool.
        if (mFadeOut)
        {
            // The handle is emptied as the routine is stopped, so a later revive finds nothing to
            // cancel. The dissolve is undone separately, because the routine may already have
            // begun it.
            std::exchange(mFadeOut, nullptr).Stop();
            body.CancelDissolve();
        }
        // A revive reuses the body, so its place, movement and death animation have to be reset. A
        // first spawn skips this block and is not placed here.
        Owner().SetPosition(message.Position);
        Owner().SetRotation(message.Rotation);
        body.Stop();
        body.ClearAnimation();
        body.ShowReviveEffect();
    }
    SetIsDead(false);
    IsSoul = message.IsSoul;
    BattleID = message.BattleID;
    // Effects that the fighter already carries are announced as if just added; IDs that the tables
    // lack are passed over.
    for (const int effect : message.BattleEffects)
    {
        if (const auto proto = DataManager::BattleEffects().Find(effect))
            OnEffectAdd(*this, proto);
    }
    if (IsSoul)
    {
        SoulProto = DataManager::Souls().Find(message.ProtoID);
        // The lines below read the record's fields, so a missing one ends the spawn.
        if (!SoulProto)
            throw std::invalid_argument("The recording names a soul that the tables lack");
        body.SetApproachRange(SoulProto->DefaultAttackRange);
        SetMoveSpeed(SoulProto->fMoveSpeed);
        Elemental = SoulProto->Elemental;
        CharacterType = SoulProto->eClassType;
        // Clears the other kind's record, so that only the one that matches IsSoul stays set.
        MonsterProto = nullptr;
        // A revived soul keeps the outfit and cooldowns that it has. An error while dressing a new
        // one is logged and the spawn goes on, so level and hit points are still set, but whatever
        // Outfit had not yet reached is left out.
        if (!message.IsRevive)
        {
            try
            {
                Outfit(message);
            }
            catch (const std::exception& error)
            {
                Log::Warning(std::string("The played-back soul goes without its outfit: ") + error.what());
            }
        }
    }
    else
    {
        MonsterProto = DataManager::Monsters().Find(message.ProtoID);
        if (!MonsterProto)
            throw std::invalid_argument("The recording names a monster that the tables lack");
        body.SetApproachRange(MonsterProto->DefaultAttackRange);
        SetMoveSpeed(MonsterProto->MoveSpeed);
        Elemental = MonsterProto->Elemental;
        CharacterType = MonsterProto->eJobType;
        SoulProto = nullptr;
    }
    Level = message.Level;
    CurrentHp = message.CurrentHp;
    MaxHp = message.MaxHp;
}

// Needs SoulProto to be set already: its default weapon stands in when the recorded weapon ID is
// 0, is unknown or names an item that is not equipment.
void RemoteController::Outfit(const SpawnMessage& message)
{
    Grade = message.Grade;
    VisibleSkill01 = message.Skill01;
    VisibleSkill02 = message.Skill02;
    FighterBody& body = *Body();
    const auto weapon = message.WeaponProtoID != 0 ? DataManager::Items().Find(message.WeaponProtoID) : nullptr;
    const auto* equipment = weapon ? dynamic_cast<const ProtoData::EquipmentItemProto*>(weapon.get()) : nullptr;
    if (equipment)
        SoulOutfit::WearWeapon(body, equipment->sTemplateName, message.WeaponEnchant);
    else
        SoulOutfit::WearWeapon(body, SoulProto->DefaultWeaponName);
    for (const int id : message.CostumeProtos)
    {
        const auto item = DataManager::Items().Find(id);
        if (const auto* costume = item ? dynamic_cast<const ProtoData::CostumeItemProto*>(item.get()) : nullptr)
            SoulOutfit::WearCostume(body, *costume);
    }
    Cooldowns.AddCooldownRaw(message.Cooldowns);
}

void RemoteController::HandleMessage(const TargetMessage& message)
{
    // Clearing the target takes the explicit kNoTarget; an ID that finds no fighter leaves the
    // present target. SetTargetInternal is used because this class overrides SetTarget to do
    // nothing.
    if (message.TargetBattleID == TargetMessage::kNoTarget)
        return SetTargetInternal(nullptr);
    if (const FighterRef target = CurrentBattleGroup->GetControllerWithID(message.TargetBattleID))
        SetTargetInternal(target);
}

void RemoteController::HandleMessage(const MoveMessage& message)
{
    // Names the base class explicitly, because the override in this class is empty and a plain
    // call would leave the fighter where it stands.
    BattleControllerBase::SetDestination(message.Position);
}

void RemoteController::HandleMessage(const TeleportMessage& message)
{
    SetDestinationWithTeleport(message.Position);
}

void RemoteController::HandleMessage(const CooldownMessage& message)
{
    // The sign of ReduceAmount picks the direction: 2 shortens the cooldown by 2, and -3 lengthens
    // it by 3. Refresh wins over both and removes the cooldown.
    if (message.Refresh)
        Cooldowns.RemoveCooldown(message.EffectProtoID);
    else if (message.ReduceAmount > 0)
        Cooldowns.ReduceCooldown(message.EffectProtoID, message.ReduceAmount);
    else
        Cooldowns.AddCooldown(message.EffectProtoID, -message.ReduceAmount);
}

void RemoteController::HandleMessage(const ApproachMessage& message)
{
    Body()->SetApproachRange(message.ApproachAmount);
}

void RemoteController::HandleMessage(const StunMessage& message)
{
    SetStunInternal(message.Stunned);
}

void RemoteController::HandleMessage(const FleeMessage& message)
{
    if (message.Flee)
        Body()->SetFlee(message.Direction);
    else
        Body()->RemoveFlee();
}

void RemoteController::HandleMessage(const HideMessage& message)
{
    SetHideInternal(message.Hidden);
}

void RemoteController::HandleMessage(const AnimMessage& message)
{
    Body()->SetAnimation(message.AnimHash, message.LookDirection, 1, 0, false);
}

void RemoteController::HandleMessage(const SkillMessage& message)
{
    const auto skill = DataManager::Skills().Find(message.SkillProtoID);
    // An unknown skill is dropped whole: no animation, no cooldown and no correction of the
    // position.
    if (!skill)
        return;
    FighterBody& body = *Body();
    body.SetAnimation(PlayableAnimation::AnimationHash(skill->AnimationTrackName), message.LookDirection,
                      message.AnimSpeed * kSkillSpeedUp, 0, false);
    Cooldowns.UseSkill(skill->ID, message.CoolTime);
    // Default attacks and monsters' skills leave the side's shared skill lock alone.
    if (IsSoul && !message.IsDefaultAttack)
        CurrentBattleGroup->GetGroup(IsPlayerWithoutTeamReverse()).UseGlobalSkill();
    // Both sides of the test are squared, so the threshold of 4 means a distance of 2. A body 1.5
    // away (2.25) stays where it is, and one 3 away (9) is moved.
    const Vec3 gap = body.BodyObject().Position() - message.Position;
    if (glm::dot(gap, gap) > POSITION_FIX_SQR_THRESHOLD)
        body.BodyObject().SetPosition(message.Position);
}

void RemoteController::HandleMessage(const ProjectileMessage& message)
{
    const FighterRef target = CurrentBattleGroup->GetControllerWithID(message.TargetID);
    if (!target)
        return;
    // The projectile's data belongs to this fighter's own animations; the message only says which
    // event it was, whom it flies at and how long it takes.
    const auto* event = Body()->GetEventData(message.EventInfo);
    if (!event)
        return;
    Body()->ShowProjectile(event->ProjectileEvent, *target->Body(), message.TimeTake);
}

void RemoteController::HandleMessage(const BattleEffectMessage& message)
{
    const auto proto = DataManager::BattleEffects().Find(message.BattleEffectID);
    if (!proto)
        return;
    switch (message.FunctionType)
    {
    case BattleEffectMessage::Type::Added: OnEffectAdd(*this, proto); break;
    case BattleEffectMessage::Type::Removed: OnEffectRemove(*this, proto); break;
    case BattleEffectMessage::Type::Resisted: OnEffectResist(*this, proto); break;
    }
}

void RemoteController::HandleMessage(const HitEventMessage& message)
{
    const FighterRef owner = CurrentBattleGroup->GetControllerWithID(message.EventOwnerID);
    if (!owner)
        return;
    // The event is looked up on the body of the fighter that caused it, but shown on this one.
    if (const auto* event = owner->Body()->GetEventData(message.Info))
        Body()->ShowHitEvent(*event, false, std::nullopt);
}

// Takes the recorded hit points, shows the hit, tallies it, raises OnHit and then, if nothing is
// left, runs the death. The remainder comes from the message and is never worked out from the
// amount.
void RemoteController::HandleMessage(const DamageResultMessage& message)
{
    const DamageResult& result = message.Result;
    CurrentHp = message.RemainderHP;
    const FighterRef attacker = CurrentBattleGroup->GetControllerWithID(result.AttackerID);
    // If no fighter answers to the attacker's ID, only the visuals are skipped; the tally below
    // goes by the ID and still counts the hit.
    if (attacker && !result.IsDodged)
    {
        if (result.Type == DamageInfo::Type::Attack)
            attacker->Body()->ApplyHitBack();
        if (result.EventInfo)
        {
            if (const auto* event = attacker->Body()->GetEventData(*result.EventInfo))
                Body()->ShowHitEvent(*event,
                                     BattleUtility::IsDirect(result.Type) && BattleUtility::IsNegative(result.Type),
                                     std::nullopt);
        }
    }
    // A dodged hit adds nothing to the tallies, yet OnHit is still raised for it.
    if (!result.IsDodged)
    {
        if (BattleUtility::IsNegative(result.Type))
            CurrentBattleGroup->TallyDamage(result.AttackerID, *this, result.Amount);
        else
            CurrentBattleGroup->TallyHeal(result.AttackerID, *this, result.Amount);
    }
    OnHit(*this, result);
    if (CurrentHp > 0)
        return;

    SetIsDead(true);
    OnDead(*this);
    // Listeners to OnHit and OnDead see the recorded remainder, which may be below 0; after them
    // it reads 0.
    CurrentHp = 0;
    Body()->SetAnimation(kDeathHash, 1, 0, true);
    Body()->Stop();
    IsInBattle = false;
    ClearAllDamageAndBuff();
    if (CurrentBattleGroup->GetBattleID(*this) >= 0)
        CurrentBattleGroup->RemoveRemoteActor(*this, IsPlayer);
    // Only monsters fade out, as souls stay where they fell. The handle is kept so that a revive
    // can stop the routine before it returns the fighter.
    if (IsMonster())
        mFadeOut = Start(CoWaitAndFadeOut());
}

// Lies for 3 seconds, dissolves for 1 and then returns the fighter. The body is tested after the
// wait, as it may be gone by then, and the fighter is returned either way.
Routine RemoteController::CoWaitAndFadeOut()
{
    const Ref<FighterBody> body = Body();
    co_await Seconds(kLyingTime);
    if (body)
        co_await body->ShowDissolve(kDissolveTime);
    FighterMaker::ReturnRemote(*this);
}
