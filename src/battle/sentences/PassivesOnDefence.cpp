/*
 * Runs the passives of a fighter that is being hit, in an early, a direct and a late step, and
 * those that answer a dodge. The rules rescale the shared damage amount, heal the carrier, strike
 * back or apply effects, and each works on the amount left by the passives before it. The late
 * rules avert a death by cutting the amount, so they must run before the hit is taken off
 * CurrentHp.
 */
#include "battle/sentences/BattleSentencePassive.h"
#include "battle/sentences/SentenceActions.h"

// The passives that answer the damage that their carrier takes.
namespace
{
using namespace Sentences;
using enum BattleSentenceType;

struct Blow
{
    // Empty when it has left the battle.
    const FighterRef& Attacker;
    Fighter& Self;
    DamageInfo& Damage;
    BattleSentenceData& Data;

    // False for an empty attacker, so a rule that has passed this test may dereference Attacker,
    // as ReflectByCode does.
    bool IsFrom(Code code) const { return Attacker && BattleUtility::IsTargetable(Self, code, *Attacker); }
    bool IsLethal() const { return Damage.Amount > Self.CurrentHp; }
    // A negative bonus weakens the hit: -0.3 turns 100 into 70. Several raises multiply, so two of
    // -0.5 leave a quarter.
    void Raise(float bonus) const { Damage.Amount *= 1 + bonus; }
    // Changes the damage and not the hit points: a fighter with 340 left is dealt 339.
    void LeaveOneHp() const { Damage.Amount = Self.CurrentHp - 1; }
};

void AdjustReflected(const Blow& blow, float bonus)
{
    if (blow.Damage.AttackType == Kind::Reflect)
        blow.Raise(bonus);
}

void AdjustByCode(const Blow& blow, Code code, float bonus)
{
    if (blow.IsFrom(code))
        blow.Raise(bonus);
}

void AdjustByAttackerEffect(const Blow& blow, EffectId effect, float bonus)
{
    if (blow.Attacker && HasEffect(*blow.Attacker, effect))
        blow.Raise(bonus);
}

// The inequality lets the switch turn the test round. When it is high the rule acts while the
// effect is missing, otherwise while it is present.
void AdjustByOwnEffect(const Blow& blow, EffectId effect, Switch whenAbsent, float bonus)
{
    if (HasEffect(blow.Self, effect) != whenAbsent.IsHigh())
        blow.Raise(bonus);
}

// The amount is left as it is, so the carrier is healed by a share of the hit and still takes the
// hit.
void AbsorbByCode(const Blow& blow, Code code, float share)
{
    if (blow.IsFrom(code))
        Heal(blow.Self, blow.Self, blow.Damage.Amount * share);
}

void HealOnPenetration(const Blow& blow, Chance chance, float share)
{
    if (blow.Damage.IsPanerated && chance.Passes(blow.Self.Draws()))
        HealShare(blow.Self, blow.Self, share);
}

void ReflectShare(const Blow& blow, float share)
{
    if (blow.Attacker)
        Reflect(blow.Self, *blow.Attacker, share * blow.Damage.Amount, blow.Damage.SkillProto);
}

// The skill's damage type decides, so a hit without a skill is not reflected. A low switch asks
// for physical damage, any other value for magical.
void ReflectByCode(const Blow& blow, Code code, Switch magical, float share)
{
    const auto type = magical.IsLow() ? Enumerations::DamageType::PhysicsDamage : Enumerations::DamageType::MagicDamage;
    if (blow.IsFrom(code) && blow.Damage.SkillProto && blow.Damage.SkillProto->DamageType == type)
        Reflect(blow.Self, *blow.Attacker, share * blow.Damage.Amount);
}

// Only the part above the cap is scaled. With 1000 MaxHp, a share of 0.2 and a bonus of -0.5 the
// cap is 200, and a hit of 500 becomes 200 + 300 * 0.5 = 350. A bonus of -1 cuts the hit to the
// cap.
void AdjustAboveCap(const Blow& blow, float shareOfMaxHp, float bonus)
{
    const float cap = blow.Self.MaxHp * shareOfMaxHp;
    if (blow.Damage.Amount > cap)
        blow.Damage.Amount = cap + (blow.Damage.Amount - cap) * (1 + bonus);
}

// An attacker is required even when the effect goes to the carrier itself, so a hit whose attacker
// has left the battle gives nothing.
void EffectWhenHit(const Blow& blow, Switch toSelf, Chance chance, EffectId effect, float duration)
{
    if (blow.Attacker && chance.Passes(blow.Self.Draws()))
        ApplyEffect(blow.Self, toSelf.IsLow() ? *blow.Attacker : blow.Self, effect, duration);
}

void SkipDeath(const Blow& blow, EffectId effect, float duration)
{
    if (IsUsed(blow.Data) || !blow.IsLethal())
        return;
    // Marked before the effect is applied, so whatever the effect sets off finds this passive
    // already spent.
    MarkUsed(blow.Data, kUsedByLife);
    blow.LeaveOneHp();
    ApplyEffect(blow.Self, blow.Self, effect, duration);
}

// The mark lies with the side and not with the passive, so one use spends the sentence for every
// member who carries it. Only the presence of the key is tested, not its value.
void SkipDeathOncePerSide(const Blow& blow, EffectId effect, float duration)
{
    Side& side = HomeSide(blow.Self);
    if (!blow.IsLethal() || side.TeamSentenceData.contains(PASSIVE_SKIP_DEATH_APPLY_EFFECT_ALL_ONCE))
        return;
    side.TeamSentenceData[PASSIVE_SKIP_DEATH_APPLY_EFFECT_ALL_ONCE] = 1;
    blow.LeaveOneHp();
    for (const FighterRef& member : SnapshotOf(side))
        ApplyEffect(blow.Self, *member, effect, duration);
}

// A dodge has no damage to pass on, so the fighter alone is the context. It comes in a reference
// wrapper, hence the call to get.
void EffectOnDodge(const std::reference_wrapper<Fighter>& self, Chance chance, EffectId effect, float duration)
{
    if (chance.Passes(self.get().Draws()))
        ApplyEffect(self, self, effect, duration);
}

const RuleTable<Blow> kOnGetHit = {
    {PASSIVE_REDUCE_REFLECT_DAMAGE, AdjustReflected},
    {PASSIVE_DAMAGE_ADJUST_TARGETCODE, AdjustByCode},
    {PASSIVE_DAMAGE_REDUCE_ATTACKER_EFFECT, AdjustByAttackerEffect},
    {PASSIVE_EFFECT_RECEIVE_DAMAGE_ADJUST, AdjustByOwnEffect},
    {PASSIVE_TARGETCODE_ABSORB, AbsorbByCode},
    {PASSIVE_RECEIVE_PENETRATE_HEAL, HealOnPenetration},
};

const RuleTable<Blow> kOnGetHitDirect = {
    {PASSIVE_REFLECT_DAMAGE, ReflectShare},
    {PASSIVE_REDUCE_OVERFLOW_DAMAGE, AdjustAboveCap},
    {PASSIVE_REFLECT_DAMAGE_TARGETCODE, ReflectByCode},
    {PASSIVE_HIT_EFFECT_APPLY, EffectWhenHit},
};

// These rules compare the amount with the hit points left, so they belong after the rules that
// still change the amount. Run earlier, they could spend their single use on a hit that a later
// rule would have made harmless.
const RuleTable<Blow> kOnLateGetHit = {
    {PASSIVE_SKIP_DEATH_APPLY_EFFECT, SkipDeath},
    {PASSIVE_SKIP_DEATH_APPLY_EFFECT_ALL_ONCE, SkipDeathOncePerSide},
};

const RuleTable<std::reference_wrapper<Fighter>> kOnDodge = {{PASSIVE_DODGE_EFFECT, EffectOnDodge}};

void Run(const RuleTable<Blow>& rules, const FighterRef& attacker, Fighter& receiver, DamageInfo& damage)
{
    for (PassiveData& passive : receiver.Passives)
        rules.Run(passive.Sentence, {attacker, receiver, damage, passive.Data});
}
} // namespace

namespace BattleSentencePassive
{
void OnGetHit(const FighterRef& attacker, Fighter& receiver, DamageInfo& damage)
{
    Run(kOnGetHit, attacker, receiver, damage);
}

void OnGetHitDirect(const FighterRef& attacker, Fighter& receiver, DamageInfo& damage)
{
    Run(kOnGetHitDirect, attacker, receiver, damage);
}

void OnLateGetHit(const FighterRef& attacker, Fighter& receiver, DamageInfo& damage)
{
    // An earlier sentence of this very hit may have killed it, and it is too late to skip that death.
    if (!receiver.IsDead())
        Run(kOnLateGetHit, attacker, receiver, damage);
}

void OnDodge(Fighter& receiver)
{
    for (const PassiveData& passive : receiver.Passives)
        kOnDodge.Run(passive.Sentence, receiver);
}
} // namespace BattleSentencePassive
