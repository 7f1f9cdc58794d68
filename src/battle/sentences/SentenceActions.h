#pragma once

#include "battle/fighters/BattleControllerBase.h"
#include "battle/rules/BattleUtility.h"
#include "battle/sentences/RuleTable.h"

// The words that the rules of all sentences are written in.
namespace Sentences
{
using Fighter = BattleControllerBase;
using Side = BattleGroup::Group;
using SkillRow = Fighter::SkillRow;
using EffectRow = Fighter::EffectRow;
using Status = Fighter::SpecialStatus;
using Kind = DamageInfo::Type;
using Code = BattleTargetCode;
using Condition = BattleTargetCondition;
using SkillFilter = Enumerations::EUseSkillChecker;
using Stat = Enumerations::SoulStatusType;
using Property = Enumerations::ItemPropertyType;

// A damage on its way, as the sentences of a fighter that deals it see it.
struct Strike
{
    Fighter& Attacker;
    Fighter& Defender;
    DamageInfo& Damage;
    BattleSentenceData& Data;

    bool Admits(Code code) const { return BattleUtility::IsTargetable(Attacker, code, Defender); }
    Fighter& AttackerIf(bool attacker) const { return attacker ? Attacker : Defender; }
    void Raise(float bonus) const { Damage.Amount *= 1 + bonus; }
};

inline constexpr float kUntilRemoved = -1;

// The rule set of the battle that the fighter is in: the world's, rather than the original one.
bool IsWorldMode(const Fighter& fighter);

// The sides that it fights for and against, which swap while it is team-reversed.
Side& Allies(const Fighter& fighter);
Side& Enemies(const Fighter& fighter);
// The side that it joined, and the other one.
Side& HomeSide(const Fighter& fighter);
Side& AwaySide(const Fighter& fighter);
// These two are copies, so the side may change while they are walked.
FighterList SnapshotOf(const Side& side);
FighterList TargetableMembers(const Side& side);
// The living ally with the smallest share of its hit points, the last among equals. Never a summon.
FighterRef WeakestAlly(const Fighter& fighter);
// The first dead soul of its home side that no revival is waiting for.
FighterRef FallenComrade(const Fighter& fighter);

// Below the share when `below`, else at or above it.
bool IsHealth(const Fighter& fighter, bool below, float share);
bool IsActiveSkill(const Fighter& fighter, const SkillRow& skill);
bool IsDefaultAttack(const Fighter& fighter, const SkillRow& skill);
bool IsInGroup(const EffectRow& effect, int group);
bool HasEffect(const Fighter& fighter, EffectId effect);

// Throws when the table lacks it.
EffectRow RowOf(EffectId effect);
void ApplyEffect(Fighter& caster, Fighter& target, EffectId effect, float duration);
void RemoveEffects(Fighter& fighter, int group, int count);

// All of these are taken at once, inside the running hook.
void Heal(const Fighter& healer, Fighter& target, float amount);
void HealShare(const Fighter& healer, Fighter& target, float shareOfMaxHp);
void DealPure(const Fighter& dealer, Fighter& target, float amount);
void Reflect(const Fighter& dealer, Fighter& target, float amount, const SkillRow& skill = nullptr);
void Sacrifice(Fighter& fighter, float amount, bool mayKill);
// A multiple of what an attack of the dealer's on the target would come to.
void DealLikeAttack(Fighter& dealer, Fighter& target, Kind kind, const SkillRow& skill, float factor);
// From the same source as `source`.
DamageInfo Derive(const DamageInfo& source, Kind kind, float amount);

void KnockBack(Fighter& fighter, const DamageInfo& damage);
// Counts for `credited` in the battle's tally.
void Revive(Fighter& fallen, float shareOfMaxHp, Vec3 position, Quat rotation, float wait, const Fighter& credited);
void AimByPriority(Fighter& fighter, Code code, Condition condition, const FighterRef& candidate);
void ShortenCooldown(Fighter& fighter, const SkillRow& skill, float seconds);
void EndCooldown(Fighter& fighter, const SkillRow& skill);

// A multiplier that is chosen when an attack starts and applied to each of its hits.
void PrepareMultiplier(BattleSentenceData& data, float multiplier);
// Changes nothing before the first has been prepared.
void ApplyPreparedMultiplier(const BattleSentenceData& data, DamageInfo& damage);
// The least that the world rules let a prepared bonus be.
inline constexpr float kLeastWorldBonus = 0.01f;

// A once-per-battle sentence is used once its first word holds a mark of 1 or more.
inline constexpr int kUsedByHealth = 2, kUsedByLife = 100;
bool IsUsed(const BattleSentenceData& data);
void MarkUsed(BattleSentenceData& data, int mark);
} // namespace Sentences
