/*
 * Runs the attacker's passives at six moments, from the choice of the target count to the end of
 * the final attack. Each entry point walks the passives in list order and hands each sentence,
 * with a context of references, to the rule table of that moment. The rules change the caller's
 * count or damage in place or act on the fighters at once, so a later passive sees what an earlier
 * one did. Some rules depend on a number kept in the passive's own data, and the Nth-attack rules
 * only compare it, without advancing it.
 */
#include "battle/sentences/BattleSentencePassive.h"
#include "battle/sentences/SentenceActions.h"

// The passives that change the attacks of their carrier.
namespace
{
using namespace Sentences;
using enum BattleSentenceType;

// What a target count rule may see. Count refers to the caller's variable, so an addition reaches
// it even through a const Targeting.
struct Targeting
{
    const Fighter& Self;
    const SkillRow& Skill;
    int& Count;
    const BattleSentenceData& Data;
};

bool IsBySkill(const Strike& hit, SkillFilter filter)
{
    return BattleUtility::CheckUseSkill(hit.Attacker, hit.Damage.SkillProto, filter);
}

// Deals a separate pure hit and leaves Amount itself alone. It is sized from Amount as it stands
// now: at 200 and a factor of 0.25, DealPure gets 50, and a passive later in the list that raises
// Amount no longer changes that.
void AddPure(const Strike& hit, float factor)
{
    DealPure(hit.Attacker, hit.Defender, hit.Damage.Amount * factor);
}

void AddTargetsToSlot(const Targeting& targeting, int slot, int extraTargets)
{
    if (BattleUtility::IsSkillIndex(targeting.Self, targeting.Skill, slot))
        targeting.Count += extraTargets;
}

// The count must equal the period, so with a period of 3 a count of 4 adds nothing. RaiseEveryNth
// makes the same comparison for the same sentence type, so a change to one belongs in the other.
void AddTargetsEveryNth(const Targeting& targeting, int period, int extraTargets)
{
    if (IsDefaultAttack(targeting.Self, targeting.Skill) && targeting.Data.IntVal_01 == period)
        targeting.Count += extraTargets;
}

// Under the world rules the bonus is the multiplier itself, and only they have the filter.
void PrepareCodeBonus(const Strike& hit, Code code, Chance chance, float bonus, SkillFilter worldFilter)
{
    // The chance comes last, so a hit that fails the code or the filter takes nothing from the
    // attacker's draws. Moving it forward would shift the outcome of later draws.
    const bool isGranted = hit.Admits(code) && (!IsWorldMode(hit.Attacker) || IsBySkill(hit, worldFilter)) &&
                           chance.Passes(hit.Attacker.Draws());
    // A bonus of 0.3 gives a multiplier of 1.3 outside the world mode. Inside it the multiplier is
    // 0.3 itself, or kLeastWorldBonus if that is larger.
    const float multiplier = IsWorldMode(hit.Attacker) ? std::max(bonus, kLeastWorldBonus) : bonus + 1;
    // A refused bonus is prepared too, as the neutral 1, so that a multiplier from an earlier
    // attack does not carry over to this one.
    PrepareMultiplier(hit.Data, isGranted ? multiplier : 1);
}

// The second half of PrepareCodeBonus, which is listed under the same sentence type and shares the
// passive's data. Code, filter and chance were settled at the start of the attack and are not
// tested again here.
void ApplyCodeBonus(const Strike& hit)
{
    ApplyPreparedMultiplier(hit.Data, hit.Damage);
}

// The unused parameter holds the place of the extra targets, which AddTargetsEveryNth reads from
// the same sentence. Without it the bonus would be taken from the wrong value.
void RaiseEveryNth(const Strike& hit, int period, Unused, float bonus)
{
    if (IsBySkill(hit, SkillFilter::DefaultAttack) && hit.Data.IntVal_01 == period)
        hit.Raise(bonus);
}

// Only ever sets the flag, so a hit that is already critical stays so when the health test fails.
// EffectOnCritical reads the same flag.
void CriticalByHealth(const Strike& hit, Switch ofAttacker, float share, Switch below)
{
    if (IsHealth(hit.AttackerIf(!ofAttacker.IsLow()), below.IsHigh(), share))
        hit.Damage.IsCritical = true;
}

// A fighter can be its own defender, and such a hit does not push it. Both this test and the one
// for a direct hit come before the chance, so a hit that they refuse costs no draw.
void KnockDefenderBack(const Strike& hit, Chance chance)
{
    if (&hit.Attacker != &hit.Defender && BattleUtility::IsDirect(hit.Damage.AttackType) &&
        chance.Passes(hit.Attacker.Draws()))
        KnockBack(hit.Defender, hit.Damage);
}

void RaiseByOwnHealth(const Strike& hit, float share, Switch below, float bonus)
{
    if (IsHealth(hit.Attacker, below.IsHigh(), share))
        hit.Raise(bonus);
}

// Heals by a share of Amount as it stands at this passive's turn: 200 at a share of 0.1 heals 20,
// even if a later passive raises the hit.
void AbsorbDamage(const Strike& hit, Chance chance, float share)
{
    if (chance.Passes(hit.Attacker.Draws()))
        Heal(hit.Attacker, hit.Attacker, hit.Damage.Amount * share);
}

void RaiseByCode(const Strike& hit, Code code, float bonus)
{
    if (hit.Admits(code))
        hit.Raise(bonus);
}

void AddByCode(const Strike& hit, Code code, float amount)
{
    if (hit.Admits(code))
        hit.Damage.Amount += amount;
}

void RaiseByEffectGroup(const Strike& hit, int group, float bonus)
{
    if (hit.Defender.BattleEffects.HasGroup(group))
        hit.Raise(bonus);
}

void RaiseByEffect(const Strike& hit, Switch onAttacker, EffectId effect, float bonus)
{
    if (HasEffect(hit.AttackerIf(onAttacker.IsHigh()), effect))
        hit.Raise(bonus);
}

void RaiseOnPenetration(const Strike& hit, Chance chance, float bonus)
{
    if (hit.Damage.IsPanerated && chance.Passes(hit.Attacker.Draws()))
        hit.Raise(bonus);
}

void RaiseSlot(const Strike& hit, int slot, float bonus)
{
    if (BattleUtility::IsSkillIndex(hit.Attacker, hit.Damage.SkillProto, slot))
        hit.Raise(bonus);
}

// Also the common end of EffectOnPenetration and EffectOnDefaultAttack, which test their own
// condition first, so a hit that they refuse costs no draw. The draw is the attacker's even when
// the effect goes to the defender.
void EffectOnHit(const Strike& hit, Switch toAttacker, Chance chance, EffectId effect, float duration)
{
    if (chance.Passes(hit.Attacker.Draws()))
        ApplyEffect(hit.Attacker, hit.AttackerIf(toAttacker.IsHigh()), effect, duration);
}

void EffectOnPenetration(const Strike& hit, Switch toAttacker, Chance chance, EffectId effect, float duration)
{
    if (hit.Damage.IsPanerated)
        EffectOnHit(hit, toAttacker, chance, effect, duration);
}

void EffectOnDefaultAttack(const Strike& hit, Switch toAttacker, Chance chance, EffectId effect, float duration)
{
    if (IsBySkill(hit, SkillFilter::DefaultAttack))
        EffectOnHit(hit, toAttacker, chance, effect, duration);
}

void EffectOnCritical(const Strike& hit, Chance chance, EffectId effect, float duration)
{
    if (hit.Damage.IsCritical && chance.Passes(hit.Attacker.Draws()))
        ApplyEffect(hit.Attacker, hit.Defender, effect, duration);
}

void EffectOnSkillHit(const Strike& hit, Chance chance, EffectId effect, float duration)
{
    if (IsBySkill(hit, SkillFilter::ActiveSkill) && chance.Passes(hit.Attacker.Draws()))
        ApplyEffect(hit.Attacker, hit.Defender, effect, duration);
}

// The order of the two tests matters. A hit by another skill fails the first and leaves the mark
// alone, while a default attack always resets it to 0. A mark of 1 therefore pays for one default
// attack, and the next one finds 0.
void EffectAfterSkill(const Strike& hit, Unused, EffectId effect, float duration)
{
    if (IsBySkill(hit, SkillFilter::DefaultAttack) && std::exchange(hit.Data.IntVal_01, 0) == 1)
        ApplyEffect(hit.Attacker, hit.Defender, effect, duration);
}

// Does not ask which skill made the hit, unlike the other rules that compare the count with a
// period.
void EffectEveryNth(const Strike& hit, int period, EffectId effect, float duration)
{
    if (hit.Data.IntVal_01 == period)
        ApplyEffect(hit.Attacker, hit.Defender, effect, duration);
}

void DispelOnPenetration(const Strike& hit, Chance chance, int group, int count)
{
    if (hit.Damage.IsPanerated && chance.Passes(hit.Attacker.Draws()))
        RemoveEffects(hit.Defender, group, count);
}

// The filter is fixed at compile time and is not a value of the sentence. Two instances in the
// table serve two sentence types that take the same values.
template <SkillFilter Filter>
void DispelOnHit(const Strike& hit, int group, Chance chance, int count)
{
    if (IsBySkill(hit, Filter) && chance.Passes(hit.Attacker.Draws()))
        RemoveEffects(hit.Defender, group, count);
}

// The size does not depend on the hit: with 4000 MaxHp and a share of 0.05 it is 200, whatever
// Amount is.
void PureFromOwnMaxHp(const Strike& hit, SkillFilter filter, float share)
{
    if (IsBySkill(hit, filter))
        DealPure(hit.Attacker, hit.Defender, hit.Attacker.MaxHp * share);
}

// Passes from the period on, not just at it: with a period of 3, counts of 3, 4 and 5 all pass
// here, while RaiseEveryNth accepts only 3.
void PureEveryNth(const Strike& hit, int period, float factor)
{
    if (IsBySkill(hit, SkillFilter::DefaultAttack) && hit.Data.IntVal_01 >= period)
        AddPure(hit, factor);
}

void PureByHealth(const Strike& hit, Switch ofAttacker, float share, Switch below, float factor)
{
    if (IsHealth(hit.AttackerIf(ofAttacker.IsHigh()), below.IsHigh(), share))
        AddPure(hit, factor);
}

void PureByCode(const Strike& hit, Code code, SkillFilter filter, Chance chance, float factor)
{
    if (hit.Admits(code) && IsBySkill(hit, filter) && chance.Passes(hit.Attacker.Draws()))
        AddPure(hit, factor);
}

// The parameters that follow the context in a rule stand for the values of its sentence, so their
// order and types must match the data.
const RuleTable<Targeting> kOnTargetCount = {
    {PASSIVE_MORE_AREA_TARGET, AddTargetsToSlot},
    {PASSIVE_ATTACK_TIMES_MORETARGET, AddTargetsEveryNth},
};

const RuleTable<Strike> kOnAttackStart = {{PASSIVE_TARGETCODE_ATTACKBUFF, PrepareCodeBonus}};

const RuleTable<Strike> kOnDamageStart = {
    {PASSIVE_ATTACK_HEALTHBASE_CRITICAL, CriticalByHealth},
    {PASSIVE_ATTACK_TIMES_MORETARGET, RaiseEveryNth},
};

const RuleTable<Strike> kOnAttack = {
    {PASSIVE_ATTACKBUFF_HP, RaiseByOwnHealth},
    {PASSIVE_APPLY_KNOCKBACK, KnockDefenderBack},
};

const RuleTable<Strike> kOnAttackDirect = {
    {PASSIVE_ABSORB_ON_ATTACK, AbsorbDamage},
    {PASSIVE_PERCENT_ATTACKBUFF, RaiseByCode},
    {PASSIVE_ABSOLUTE_ATTACKBUFF, AddByCode},
    {PASSIVE_CRIT_APPLY_EFFECT, EffectOnCritical},
    {PASSIVE_TARGETCODE_ATTACKBUFF, ApplyCodeBonus},
    {PASSIVE_PANETRATE_EFFECTGROUP_REMOVE, DispelOnPenetration},
    {PASSIVE_ATTACKBUFF_EFFECTGROUP, RaiseByEffectGroup},
    {PASSIVE_SKILLHIT_APPLY_EFFECT, EffectOnSkillHit},
    {PASSIVE_ATTACK_APPLY_EFFECT, EffectOnHit},
    {PASSIVE_PANETRATE_ATTACKBUFF, RaiseOnPenetration},
    {PASSIVE_SKILLINDEX_ATTACKBUFF, RaiseSlot},
    {PASSIVE_DEFAULT_ATTACK_EFFECTGROUP_REMOVE, DispelOnHit<SkillFilter::DefaultAttack>},
    {PASSIVE_EFFECT_ATTACKBUFF, RaiseByEffect},
    {PASSIVE_SKILL_ATTACK_EFFECTGROUP_REMOVE, DispelOnHit<SkillFilter::ActiveSkill>},
    {PASSIVE_PENETRATE_APPLY_EFFECT, EffectOnPenetration},
    {PASSIVE_DEFAULT_ATTACK_APPLY_EFFECT, EffectOnDefaultAttack},
    {PASSIVE_ATTACK_HEALTHBASE_ADDDAMAGE, PureFromOwnMaxHp},
    {PASSIVE_ATTACK_TIMES_ADDDAMAGE, PureEveryNth},
    {PASSIVE_ATTACK_APPLY_EFFECT_AFTERSKILL, EffectAfterSkill},
    {PASSIVE_HEALTHBASE_ADDDAMAGE, PureByHealth},
    {PASSIVE_ATTACK_TARGET_ADDDAMAGE, PureByCode},
};

const RuleTable<Strike> kOnFinalAttackEnd = {{PASSIVE_ATTACK_TIMES_EFFECT_APPLY, EffectEveryNth}};

// Goes passive by passive, so the fighter's list sets the order in which rules act, not the order
// of the table's rows. The passives are not const because some rules write to their data.
void Run(const RuleTable<Strike>& rules, Fighter& attacker, Fighter& defender, DamageInfo& damage)
{
    for (PassiveData& passive : attacker.Passives)
        rules.Run(passive.Sentence, {attacker, defender, damage, passive.Data});
}
} // namespace

namespace BattleSentencePassive
{
// The count is both input and output: rules add to what the caller passes, and it stays as it was
// when no passive applies.
void OnTargetCount(Fighter& fighter, const SkillRow& skill, int& targetCount)
{
    for (const PassiveData& passive : fighter.Passives)
        kOnTargetCount.Run(passive.Sentence, {fighter, skill, targetCount, passive.Data});
}

void OnAttackStart(Fighter& attacker, Fighter& defender, DamageInfo& damage)
{
    Run(kOnAttackStart, attacker, defender, damage);
}

void OnDamageStart(Fighter& attacker, Fighter& defender, DamageInfo& damage)
{
    Run(kOnDamageStart, attacker, defender, damage);
}

void OnAttack(Fighter& attacker, Fighter& receiver, DamageInfo& damage)
{
    Run(kOnAttack, attacker, receiver, damage);
}

void OnAttackDirect(Fighter& attacker, Fighter& receiver, DamageInfo& damage)
{
    Run(kOnAttackDirect, attacker, receiver, damage);
}

void OnFinalAttackEnd(Fighter& attacker, Fighter& defender, DamageInfo& damage)
{
    Run(kOnFinalAttackEnd, attacker, defender, damage);
}
} // namespace BattleSentencePassive
