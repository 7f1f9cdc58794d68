/*
 * Lets the passives of the caster and of the bearer change an effect while it is being applied,
 * and heals the bearer once it has arrived. The first two hooks write to the caller's success flag
 * and duration through references. The third gets neither, as the outcome is settled by then.
 */
#include "battle/sentences/BattleSentencePassive.h"
#include "battle/sentences/SentenceActions.h"

// The passives that act while an effect is being applied by, or to, their carrier.
namespace
{
using namespace Sentences;
using enum BattleSentenceType;

// Carrier is the caster under kOnCast and the bearer under kOnReceive.
struct Attempt
{
    const Fighter& Carrier;
    const EffectRow& Effect;
    bool& Success;
    float& Duration;
};

struct Arrival
{
    Fighter& Bearer;
    const EffectRow& Effect;
};

// Bonuses multiply: at 0.5 a duration of 4 becomes 6, and a second such passive makes it 9.
void Prolong(const Attempt& attempt, int group, float bonus)
{
    if (IsInGroup(attempt.Effect, group))
        attempt.Duration *= 1 + bonus;
}

// Clears the flag and never sets it. Each matching passive draws for itself, so two chances of one
// half let a quarter of the effects through.
void Resist(const Attempt& attempt, int group, Chance chance)
{
    if (IsInGroup(attempt.Effect, group) && chance.Passes(attempt.Carrier.Draws()))
        attempt.Success = false;
}

void HealOnArrival(const Arrival& arrival, int group, float share)
{
    if (IsInGroup(arrival.Effect, group))
        HealShare(arrival.Bearer, arrival.Bearer, share);
}

const RuleTable<Attempt> kOnCast = {{PASSIVE_INCREASE_EFFECTGROUP_DURATION, Prolong}};
const RuleTable<Attempt> kOnReceive = {{PASSIVE_EFFECTGROUP_RESIST, Resist}};
const RuleTable<Arrival> kOnArrival = {{PASSIVE_EFFECT_APPLY_HEAL, HealOnArrival}};

void Run(const RuleTable<Attempt>& rules, const Fighter& fighter, const Attempt& attempt)
{
    // An effect that has already failed cannot be rescued here, and no passive draws for it.
    if (!attempt.Success)
        return;
    for (const PassiveData& passive : fighter.Passives)
        rules.Run(passive.Sentence, attempt);
}
} // namespace

namespace BattleSentencePassive
{
void OnEffectApplyCaster(Fighter& caster, const EffectRow& effect, bool& success, float& duration)
{
    Run(kOnCast, caster, {caster, effect, success, duration});
}

void OnEffectApplyOwner(Fighter& bearer, const EffectRow& effect, bool& success, float& duration)
{
    Run(kOnReceive, bearer, {bearer, effect, success, duration});
}

void OnEffectApplySuccessOwner(Fighter& bearer, const EffectRow& effect)
{
    for (const PassiveData& passive : bearer.Passives)
        kOnArrival.Run(passive.Sentence, {bearer, effect});
}
} // namespace BattleSentencePassive
