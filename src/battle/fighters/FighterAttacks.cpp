/*
 * Turns the hit events of a fighter's animations into damage, skill sentences, visuals and
 * recorded messages. A direct hit acts at once, while a projectile waits in Projectiles until the
 * battle clock reaches its landing time; from there both take the same two paths. An event of type
 * Skill runs the skill's sentences without a damage calculation, and other types go through
 * Strike, where the dealer calculates and the target takes the damage. CurrentDamage ties the hits
 * of one attack together until the last. The effect callbacks at the end pass changes to
 * recordings, listeners, sentences and the actor.
 */
#include "battle/fighters/BattleControllerBase.h"
#include "battle/fighters/FighterBody.h"
#include "battle/model/Recording.h"
#include "battle/rules/BattleUtility.h"
#include "battle/sentences/BattleSentenceEffect.h"
#include "battle/sentences/BattleSentencePassive.h"
#include "battle/sentences/BattleSentenceSkill.h"

namespace
{
void RecordEffect(const BattleControllerBase& bearer, int effectId, BattleEffectMessage::Type what)
{
    Recording::Write(bearer.CurrentBattleGroup, BattleEffectMessage{bearer.BattleID, effectId, what});
}
} // namespace

void BattleControllerBase::OnAttack(BattleControllerBase& target, AnimationEventInfo eventInfo,
                                    EventInvokeType invokeType, Vec3 position, bool isArea)
{
    if (!mLastSkill || !target.IsFighting())
        return;
    // Set before the branch, so a skill that deals no damage also counts as the last attack.
    LastAttackController = target;

    if (invokeType == EventInvokeType::Skill)
        return AnnounceHit(RunSkillSentences(mLastSkill, target), eventInfo);
    // An area attack skips the hit back.
    if (!isArea)
        mActor->ApplyHitBack();
    Strike(CreateDamage(DamageInfo::Type::Attack, mLastSkill, eventInfo, position), invokeType, target, *this);
}

void BattleControllerBase::OnSkillSelf(AnimationEventInfo eventInfo)
{
    if (!mLastSkill)
        return;
    const FighterRef hit = RunSkillSentences(mLastSkill, *this);
    // The sentences have run by now whatever the event holds. Without event data nothing is
    // announced, not even to the recording, whereas AnnounceHit alone would still write its
    // message.
    if (mActor->GetEventData(eventInfo))
        AnnounceHit(hit, eventInfo);
}

// The damage comes by value, so each target in a list starts from the same figures. The dealer
// differs from this fighter when a chained projectile has an owner: the sentences then run for
// this fighter, but the owner calculates.
void BattleControllerBase::Strike(DamageInfo damage, EventInvokeType invokeType, BattleControllerBase& target,
                                  BattleControllerBase& dealer)
{
    damage.ApplySkillEffect = invokeType == EventInvokeType::SkillAndDamage;
    BattleUtility::CopyDamageInfo(damage, CurrentDamage, UsesWorldRules());

    const std::optional<int> hitNumber = HitNumberOf(damage);
    // With an EventCount of 3, hit 1 runs the start sentences, hit 2 neither group and hit 3 the
    // final ones. A single hit is both first and last and runs both. An empty number equals
    // neither, so those sentences are skipped.
    if (hitNumber == 1)
    {
        BattleSentencePassive::OnAttackStart(*this, target, damage);
        BattleSentenceSkill::OnAttackStart(damage.SkillProto, *this, target, damage);
    }
    dealer.CalculateAttackDamage(damage, target);
    target.OnDamageTaken(damage);
    if (hitNumber == damage.SourceEvent->EventCount)
    {
        BattleSentencePassive::OnFinalAttackEnd(*this, target, damage);
        // Kept from hit to hit until here, so that the next attack begins without the old record.
        CurrentDamage.reset();
    }
}

// Numbers count from 1, as Strike compares them with 1 and with EventCount. The result is empty
// when the damage has no source event or the actor has no data for it.
std::optional<int> BattleControllerBase::HitNumberOf(const DamageInfo& damage) const
{
    const auto* event = damage.SourceEvent ? mActor->GetEventData(*damage.SourceEvent) : nullptr;
    return event ? std::optional(event->AttackEventIndex) : std::nullopt;
}

FighterRef BattleControllerBase::RunSkillSentences(SkillRow skill, BattleControllerBase& target, Vec3 position)
{
    // The sentence call needs a damage record even though nothing is dealt; what sentences write
    // into this one is dropped on return.
    DamageInfo blank{.IsNulDamage = true, .Position = position};
    return BattleSentenceSkill::OnAttack(skill, *this, target, blank);
}

void BattleControllerBase::AnnounceHit(const FighterRef& hit, AnimationEventInfo eventInfo)
{
    if (!hit)
        return;
    // The event belongs to this fighter's animation, so its data comes from this actor, while the
    // visual appears on the one who was hit.
    if (const auto* event = mActor->GetEventData(eventInfo))
        hit->mActor->ShowHitEvent(*event, false, std::nullopt);
    Recording::Write(hit->CurrentBattleGroup, HitEventMessage{hit->BattleID, BattleID, eventInfo});
}

// Shows and records the flight alone; the hit is scheduled separately by OnProjectile.
void BattleControllerBase::ShowProjectile(const PlayableAnimation::ProjectileEventData& eventData,
                                          AnimationEventInfo eventInfo, BattleControllerBase& target, float timeTake)
{
    mActor->ShowProjectile(eventData, *target.mActor, timeTake);
    Recording::Write(CurrentBattleGroup, ProjectileMessage{BattleID, target.BattleID, timeTake, eventInfo});
}

void BattleControllerBase::OnProjectile(BattleControllerBase& target, float takeTime, AnimationEventInfo eventInfo,
                                        EventInvokeType invokeType, Vec3 position, bool isArea,
                                        const FighterList& targetList)
{
    if (!mLastSkill || !CurrentBattleGroup)
        return;
    LastAttackController = target;
    // At clock 12 with a takeTime of 0.5, the hit falls due at 12.5. The skill is stored now,
    // since mLastSkill may have changed by then. No owner is set, so this fighter will deal the
    // damage.
    Projectiles.Add(CurrentBattleGroup->Clock + takeTime, {.EventInfo = eventInfo,
                                                           .InvokeType = invokeType,
                                                           .Skill = mLastSkill,
                                                           .Target = target,
                                                           .TargetList = targetList,
                                                           .Position = position,
                                                           .IsArea = isArea});
}

// Unlike OnProjectile, this takes the skill from the caller and leaves LastAttackController alone.
// The projectile waits in this fighter's list, but the owner deals its damage.
void BattleControllerBase::OnProjectileChain(BattleControllerBase& owner, BattleControllerBase& target, float takeTime,
                                             AnimationEventInfo eventInfo, EventInvokeType invokeType, Vec3 position,
                                             bool isArea, const SkillRow& skill, int count,
                                             Shared<FighterList> targetList)
{
    if (!skill || !CurrentBattleGroup)
        return;
    Projectiles.Add(CurrentBattleGroup->Clock + takeTime, {.EventInfo = eventInfo,
                                                           .InvokeType = invokeType,
                                                           .Skill = skill,
                                                           .Owner = owner,
                                                           .Target = target,
                                                           .ChainTargetList = std::move(targetList),
                                                           .Position = position,
                                                           .IsArea = isArea,
                                                           .Count = count});
}

void BattleControllerBase::ExecuteDueProjectiles()
{
    // The conditions are tested anew each round, as a landing can add projectiles or take the
    // fighter out of its group. The front key must be the earliest one.
    while (CurrentBattleGroup && Projectiles.Count() > 0 && Projectiles.Keys().front() <= CurrentBattleGroup->Clock)
    {
        // Taken out before it runs, because a landing may add to Projectiles and shift its
        // entries.
        const PendingProjectile due = std::move(Projectiles.ValueAt(0));
        Projectiles.RemoveAt(0);
        OnProjectileExecute(due);
    }
}

void BattleControllerBase::OnProjectileExecute(const PendingProjectile& projectile)
{
    // The target is tested on landing, since it may have left the fight during the flight.
    if (!projectile.Target || !projectile.Target->IsFighting())
        return;
    BattleControllerBase& target = *projectile.Target;
    if (projectile.InvokeType == EventInvokeType::Skill)
        return AnnounceHit(RunSkillSentences(projectile.Skill, target, projectile.Position), projectile.EventInfo);

    BattleControllerBase& dealer = projectile.Owner.IsSet() ? *projectile.Owner : *this;
    DamageInfo damage = CreateDamage(projectile.AttackType, dealer.BattleID, dealer.TargetCode, projectile.Count,
                                     projectile.Skill, projectile.EventInfo, projectile.Position);
    damage.TargetList = projectile.ChainTargetList;

    // A filled list replaces Target, which is then struck only if it is listed too.
    if (projectile.TargetList.empty())
        Strike(damage, projectile.InvokeType, target, dealer);
    for (const FighterRef& listed : projectile.TargetList)
        Strike(damage, projectile.InvokeType, *listed, dealer);
}

int BattleControllerBase::GetLastSkillMaxTargetCount()
{
    if (!mLastSkill)
        return 0;
    int count = mLastSkill->MaxTargetCount;
    // Passives may change the count through the argument; without a last skill they are not asked.
    BattleSentencePassive::OnTargetCount(*this, mLastSkill, count);
    return count;
}

void BattleControllerBase::OnBattleEffectAdded(RunningBattleEffect& effect)
{
    RecordEffect(*this, effect.Proto->ID, BattleEffectMessage::Type::Added);
    OnEffectAdd(*this, effect.Proto);
    BattleSentenceEffect::OnAdd(*this, effect);
    // The sentences above may already have ended the effect. Showing it then would leave a visual
    // that its removal, already past, can no longer hide.
    if (BattleEffects.IsRunning(effect.UniqueId))
        mActor->ShowBattleEffect(*effect.Proto);
}

void BattleControllerBase::OnBattleEffectRemoved(RunningBattleEffect& effect, BattleEffectRemoveReason reason)
{
    RecordEffect(*this, effect.Proto->ID, BattleEffectMessage::Type::Removed);
    OnEffectRemove(*this, effect.Proto);
    BattleSentenceEffect::OnRemove(*this, effect, reason);
    mActor->HideBattleEffect(*effect.Proto);
    // The fighter may be using another actor than its own, and the effect may have been shown
    // before the switch, so both are cleared.
    if (mActor != mOwnActor.get())
        mOwnActor->HideBattleEffect(*effect.Proto);
}

void BattleControllerBase::OnBattleEffectResisted(const EffectRow& proto)
{
    // A resisted effect never ran, so there are no sentences to run and no visual to hide.
    RecordEffect(*this, proto->ID, BattleEffectMessage::Type::Resisted);
    OnEffectResist(*this, proto);
}

void BattleControllerBase::OnBattleEffectTick(RunningBattleEffect& effect, int sentenceIndex)
{
    BattleSentenceEffect::OnTick(*this, effect, sentenceIndex);
}
