/*
 * Carries out the basic actions that sentence rules are built from: finding sides and members,
 * testing fighters and skills, and changing health, effects, targets and cooldowns. Healing,
 * reflected, pure and sacrificed damage all go through Deal, so they reach the target by the same
 * OnDamageTaken call and differ in their kind. Changes to cooldowns are also written to the
 * battle's recording. The last functions keep small marks in a sentence's data, with the
 * multiplier and the used mark in different words.
 */
#include "battle/sentences/SentenceActions.h"

#include "battle/fighters/SoulController.h"
#include "battle/model/Recording.h"
#include "core/state/DataManager.h"

namespace Sentences
{
namespace
{
// Takes the damage by value, so the amount set here does not reach the caller's copy.
void Deal(Fighter& target, DamageInfo damage, float amount)
{
    damage.Amount = amount;
    target.OnDamageTaken(damage);
}

// Must accompany a cooldown change, or the recording would lack it. An ended cooldown is told by
// Refresh, with an amount of 0.
void RecordCooldown(const Fighter& fighter, const SkillRow& skill, bool isEnded, float seconds)
{
    CooldownMessage message;
    message.Refresh = isEnded;
    message.BattleID = fighter.BattleID;
    message.EffectProtoID = skill->ID;
    message.ReduceAmount = seconds;
    Recording::Write(fighter.CurrentBattleGroup, message);
}
} // namespace

bool IsWorldMode(const Fighter& fighter)
{
    return fighter.UsesWorldRules();
}

Side& Allies(const Fighter& fighter)
{
    return fighter.CurrentBattleGroup->GetGroup(fighter.IsPlayer);
}

Side& Enemies(const Fighter& fighter)
{
    return fighter.CurrentBattleGroup->GetGroup(!fighter.IsPlayer);
}

// Ignores team reversal. While a player's fighter is reversed, Allies gives the other group and
// this still gives the player's.
Side& HomeSide(const Fighter& fighter)
{
    return fighter.CurrentBattleGroup->GetGroup(fighter.IsPlayerWithoutTeamReverse());
}

Side& AwaySide(const Fighter& fighter)
{
    return fighter.CurrentBattleGroup->GetGroup(!fighter.IsPlayerWithoutTeamReverse());
}

FighterList SnapshotOf(const Side& side)
{
    return side.Controllers;
}

FighterList TargetableMembers(const Side& side)
{
    FighterList members = side.Controllers;
    // Removes from the copy only; the side keeps its members.
    std::erase_if(members, [](const FighterRef& member) { return !member->IsPlayerTargetable(); });
    return members;
}

FighterRef WeakestAlly(const Fighter& fighter)
{
    FighterRef weakest;
    for (const FighterRef& ally : Allies(fighter).Controllers)
    {
        // The `<=` lets a later ally win a tie: of the rates 0.5, 0.3 and 0.3 the third is chosen.
        // The fighter itself can be the result, and it is null when nobody is targetable.
        if (ally->IsPlayerTargetable() && (!weakest || ally->CurrentHPRate() <= weakest->CurrentHPRate()))
            weakest = ally;
    }
    return weakest;
}

// Passes over empty places and the fighter itself, and returns null when no soul fits.
FighterRef FallenComrade(const Fighter& fighter)
{
    for (const Ref<SoulController>& soul : HomeSide(fighter).SoulControllers)
    {
        if (soul && soul.Get() != &fighter && soul->IsDead() && !soul->IsWaitRevive)
            return soul;
    }
    return nullptr;
}

// A rate equal to the share counts as not below: at 0.3 against 0.3, `below` gives false and its
// opposite true.
bool IsHealth(const Fighter& fighter, bool below, float share)
{
    return below ? fighter.CurrentHPRate() < share : fighter.CurrentHPRate() >= share;
}

bool IsActiveSkill(const Fighter& fighter, const SkillRow& skill)
{
    return BattleUtility::CheckUseSkill(fighter, skill, SkillFilter::ActiveSkill);
}

bool IsDefaultAttack(const Fighter& fighter, const SkillRow& skill)
{
    return BattleUtility::CheckUseSkill(fighter, skill, SkillFilter::DefaultAttack);
}

bool IsInGroup(const EffectRow& effect, int group)
{
    return std::ranges::find(effect->GroupIDList, group) != effect->GroupIDList.end();
}

bool HasEffect(const Fighter& fighter, EffectId effect)
{
    return fighter.BattleEffects.HasEffect(static_cast<int>(effect));
}

EffectRow RowOf(EffectId effect)
{
    return DataManager::BattleEffects()[static_cast<int>(effect)];
}

void ApplyEffect(Fighter& caster, Fighter& target, EffectId effect, float duration)
{
    target.BattleEffects.AddEffect(RowOf(effect), caster, duration);
}

void RemoveEffects(Fighter& fighter, int group, int count)
{
    fighter.BattleEffects.RemoveEffect(group, count, BattleEffectRemoveReason::Skill);
}

void Heal(const Fighter& healer, Fighter& target, float amount)
{
    Deal(target, healer.CreateDamage(Kind::Heal), amount);
}

// A share of 0.2 for a target with 500 maximum hit points heals 100, however many it has left.
void HealShare(const Fighter& healer, Fighter& target, float shareOfMaxHp)
{
    Heal(healer, target, target.MaxHp * shareOfMaxHp);
}

void DealPure(const Fighter& dealer, Fighter& target, float amount)
{
    DamageInfo damage = dealer.CreateDamage(Kind::Pure);
    // Overrides whatever hit rate the dealer's damage was created with.
    damage.HitRate = 1;
    Deal(target, damage, amount);
}

void Reflect(const Fighter& dealer, Fighter& target, float amount, const SkillRow& skill)
{
    Deal(target, dealer.CreateDamage(Kind::Reflect, skill), amount);
}

void Sacrifice(Fighter& fighter, float amount, bool mayKill)
{
    // Unless it may kill, the price stops one short of the current hit points: 100 asked of a
    // fighter with 40 takes 39.
    Deal(fighter, fighter.CreateDamage(Kind::Sacrifice), mayKill ? amount : std::min(amount, fighter.CurrentHp - 1));
}

void DealLikeAttack(Fighter& dealer, Fighter& target, Kind kind, const SkillRow& skill, float factor)
{
    DamageInfo damage = dealer.CreateDamage(kind, skill);
    // Fills in the amount for this target, so it has to come before the factor: 200 at a factor of
    // 0.5 deals 100.
    dealer.CalculateAttackDamage(damage, target);
    Deal(target, damage, damage.Amount * factor);
}

// Works on a new damage, so `source` keeps its kind and amount.
DamageInfo Derive(const DamageInfo& source, Kind kind, float amount)
{
    DamageInfo damage = Fighter::CreateDamage(source);
    damage.AttackType = kind;
    damage.Amount = amount;
    return damage;
}

void KnockBack(Fighter& fighter, const DamageInfo& damage)
{
    // The fall would replace the death animation of one whom an earlier sentence has killed.
    if (!fighter.IsDead())
        fighter.ApplyKnockback(damage.Position - fighter.Position());
}

void Revive(Fighter& fallen, float shareOfMaxHp, Vec3 position, Quat rotation, float wait, const Fighter& credited)
{
    // Only a revival that succeeds is counted, under the battle id of the credited fighter.
    if (fallen.Revive(fallen.MaxHp * shareOfMaxHp, position, rotation, wait))
        ++credited.CurrentBattleGroup->ReviveAmount[credited.BattleID];
}

void AimByPriority(Fighter& fighter, Code code, Condition condition, const FighterRef& candidate)
{
    // When no target fits the priority, the fighter keeps the one it has.
    if (const FighterRef target = fighter.ApplyPriorityTarget(code, condition, candidate))
        fighter.SetTarget(target);
}

void ShortenCooldown(Fighter& fighter, const SkillRow& skill, float seconds)
{
    fighter.Cooldowns.ReduceCooldown(skill->ID, seconds);
    RecordCooldown(fighter, skill, false, seconds);
}

void EndCooldown(Fighter& fighter, const SkillRow& skill)
{
    fighter.Cooldowns.RemoveCooldown(skill->ID);
    RecordCooldown(fighter, skill, true, 0);
}

// The second word tells a multiplier of 0 from one that was never prepared.
void PrepareMultiplier(BattleSentenceData& data, float multiplier)
{
    data.FloatVal_01 = multiplier;
    data.IntVal_02 = 1;
}

// Does not use the multiplier up, so it applies to each hit until another is prepared: at 1.5,
// hits of 100 and 80 become 150 and 120.
void ApplyPreparedMultiplier(const BattleSentenceData& data, DamageInfo& damage)
{
    if (data.IntVal_02 == 1)
        damage.Amount *= data.FloatVal_01;
}

// Any mark from 1 up counts, so the different marks tell how it was used without changing this
// answer.
bool IsUsed(const BattleSentenceData& data)
{
    return data.IntVal_01 >= 1;
}

void MarkUsed(BattleSentenceData& data, int mark)
{
    data.IntVal_01 = mark;
}
} // namespace Sentences
