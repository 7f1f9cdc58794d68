/*
 * Looks up a fighter's passives in one rule table per hook and runs the rule that matches the
 * sentence type. The five functions at the end are the entry points: each passes its table, the
 * fighter and the hook's detail to Run, which wraps them in a Moment for the rule. A rule that
 * must remember something between calls, such as a stack count, a use counter or the time of the
 * last cleanse, keeps it in the passive's own Data. The shared actions do the healing, the effects
 * and the cooldown changes.
 */
#include "battle/fighters/SoulController.h"
#include "battle/sentences/BattleSentencePassive.h"
#include "battle/sentences/SentenceActions.h"

// The passives that act at their carrier's setup, at the start of a wave, over time, and as it aims and uses skills.
namespace
{
using namespace Sentences;
using enum BattleSentenceType;

// Holds references only, so it is valid just for the rule call that it was built for. A write
// through Passive reaches the fighter's own passive and is still there at the next hook.
template <class Detail>
struct Moment
{
    Fighter& Self;
    PassiveData& Passive;
    const Detail& What;

    // A leader skill acts in the leader's name.
    Fighter& Sponsor() const { return Passive.IsLeaderPassive ? LeaderOrSelf() : Self; }
    Fighter& LeaderOrSelf() const
    {
        // Uses the home side, so team reversal does not change the leader. Without a leader the
        // carrier stands in for it.
        Fighter* leader = HomeSide(Self).LeaderSoulController.Get();
        return leader ? *leader : Self;
    }
};

using Setup = Moment<std::monostate>;
// With the wave's number, the battle time, the candidate target and the skill.
using WaveStart = Moment<int>;
using Tick = Moment<float>;
using Aiming = Moment<FighterRef>;
using SkillUse = Moment<SkillRow>;

// Adds a flat amount to a property, but only when the code covers the carrier itself.
void AddProperty(const Setup& setup, Code ownCode, Property property, float amount)
{
    if (ownCode == Code::All || BattleUtility::Is(ownCode, setup.Self.TargetCode))
        setup.Self.mProperties[property] += amount;
}

// Multiplies the greater of two stats by 1 + bonus. With 120 and 150 and a bonus of 0.2, the
// second becomes 180. Equal values raise the first.
void RaiseHigherStat(const Setup& setup, Stat first, Stat second, float bonus)
{
    StatMap& stats = setup.Self.mStats;
    // A stat that the map lacks counts as 0, and looking at it does not add it.
    const auto valueOf = [&](Stat stat) { return stats.contains(stat) ? stats.at(stat) : 0.f; };
    stats[valueOf(second) <= valueOf(first) ? first : second] *= 1 + bonus;
}

// Wave 0 is due whatever the switch says; later waves only when it is above 0.5.
bool IsDue(const WaveStart& wave, Switch everyWave)
{
    return wave.What == 0 || everyWave.IsHigh();
}

void EffectOnSelf(const WaveStart& wave, Switch everyWave, EffectId effect, float duration)
{
    // The caster is the leader for a leader skill, while the target is still the carrier.
    if (IsDue(wave, everyWave))
        ApplyEffect(wave.Sponsor(), wave.Self, effect, duration);
}

void EffectOnSide(const WaveStart& wave, Switch everyWave, Switch otherSide, EffectId effect, float duration)
{
    if (!IsDue(wave, everyWave))
        return;
    // Applying an effect may change a side, so the loop walks a filtered copy. A switch of exactly
    // 0.5 is not low and picks the away side.
    for (const FighterRef& member : TargetableMembers(otherSide.IsLow() ? HomeSide(wave.Self) : AwaySide(wave.Self)))
        ApplyEffect(wave.Self, *member, effect, duration);
}

// Runs on every wave. The Unused parameter has to stay, because parameters are read by position
// and the effect's id is the second one.
void EffectOnLeader(const WaveStart& wave, Unused, EffectId effect, float duration)
{
    ApplyEffect(wave.Self, wave.LeaderOrSelf(), effect, duration);
}

void HealAtWaveStart(const WaveStart& wave, float share)
{
    HealShare(wave.Sponsor(), wave.Self, share);
}

// A soul with any effect at all uses up one of the cleanses.
void CleanseAlliesPeriodically(const Tick& tick, int group, float interval, int countPerSoul, int soulCount)
{
    // The time of the last cleanse lives in the passive, so two such passives on one fighter keep
    // separate clocks.
    float& lastTime = tick.Passive.Data.FloatVal_01;
    // The next cleanse counts from the tick that ran the last one. With an interval of 5 and a run
    // at 5.2, the next is due at 10.2.
    if (tick.What < lastTime + interval)
        return;
    for (const Ref<SoulController>& soul : Allies(tick.Self).SoulControllers)
    {
        if (soul.Get() == &tick.Self || soul->IsDead() || soul->BattleEffects.Count() == 0)
            continue;
        // Tested only for souls that qualify, so the carrier, the dead and those without effects
        // cost nothing. A count of 2 cleanses two souls and stops at the third; a count of 0
        // cleanses none.
        if (soulCount-- == 0)
            break;
        RemoveEffects(*soul, group, countPerSoul);
    }
    // Set even when no soul had an effect to lose, so the full interval starts again.
    lastTime = tick.What;
}

void PreferTarget(const Aiming& aiming, Code code, Condition condition)
{
    AimByPriority(aiming.Self, code, condition, aiming.What);
}

// After a default attack, takes a share of one slot's full cooldown off it: 10 seconds at a share
// of 0.1 gives 1 second. Slot 0 is measured by the fighter's own DefaultCoolDown, not by the row's
// Cooldown.
void ShortenSlotOnDefaultAttack(const SkillUse& use, int slot, float share)
{
    const SkillRow skill = BattleUtility::GetSkillWithSkillIndex(use.Self, slot);
    if (skill && IsDefaultAttack(use.Self, use.What))
        ShortenCooldown(use.Self, skill, (slot == 0 ? use.Self.DefaultCoolDown : skill->Cooldown) * share);
}

// The stacks after this use, which never go down; nothing when the use does not trigger.
std::optional<float> TriggerStacks(const SkillUse& use, Chance chance, int maxStacks)
{
    // The order matters: a use that is not an active skill returns before the draw and leaves the
    // battle's generator untouched.
    if (!IsActiveSkill(use.Self, use.What) || !chance.Passes(use.Self.Draws()))
        return {};
    int& stacks = use.Passive.Data.IntVal_01;
    // A maximum of -1 means a single stack. With a maximum of 3, successive triggers return 1, 2,
    // 3, 3.
    if (stacks < (maxStacks == -1 ? 1 : maxStacks))
        ++stacks;
    return static_cast<float>(stacks);
}

void ShortenCooldownsBySeconds(const SkillUse& use, Chance chance, float secondsPerStack, int maxStacks)
{
    // At 0.5 seconds per stack, the third trigger takes 1.5 seconds off each skill, provided three
    // stacks are allowed.
    if (const auto stacks = TriggerStacks(use, chance, maxStacks))
    {
        for (const SkillRow& skill : use.Self.Skills)
            ShortenCooldown(use.Self, skill, secondsPerStack * *stacks);
    }
}

void ShortenCooldownsByShare(const SkillUse& use, Chance chance, float sharePerStack, int maxStacks)
{
    if (const auto stacks = TriggerStacks(use, chance, maxStacks))
    {
        // Measured by each skill's own cooldown: two stacks of 0.05 take 1 second off a skill of
        // 10 seconds and 2 off one of 20.
        for (const SkillRow& skill : use.Self.Skills)
            ShortenCooldown(use.Self, skill, skill->Cooldown * *stacks * sharePerStack);
    }
}

void EffectOnSkillUse(const SkillUse& use, Chance chance, EffectId effect, float duration)
{
    if (IsActiveSkill(use.Self, use.What) && chance.Passes(use.Self.Draws()))
        ApplyEffect(use.Sponsor(), use.Self, effect, duration);
}

void HealOnSkillUse(const SkillUse& use, float share)
{
    if (IsActiveSkill(use.Self, use.What))
        HealShare(use.Self, use.Self, share);
}

void HealAlliesOnUse(const SkillUse& use, SkillFilter filter, Chance chance, float share)
{
    // The sentence itself names the kind of use that counts, unlike the rules above that are fixed
    // to active skills.
    if (!BattleUtility::CheckUseSkill(use.Self, use.What, filter) || !chance.Passes(use.Self.Draws()))
        return;
    for (const FighterRef& ally : SnapshotOf(Allies(use.Self)))
        HealShare(use.Self, *ally, share);
}

// Runs from 1 to the period and starts over; the attack passives read it.
void CountUse(const SkillUse& use, int period)
{
    // With a period of 3 and a counter that starts at 0, it goes 1, 2, 3, 1.
    int& counter = use.Passive.Data.IntVal_01;
    counter = counter >= period ? 1 : counter + 1;
}

void CountDefaultAttack(const SkillUse& use, int period)
{
    if (IsDefaultAttack(use.Self, use.What))
        CountUse(use, period);
}

// Sets the mark rather than adding to it, so several skills in a row leave it at 1.
void ArmAfterSkill(const SkillUse& use)
{
    if (IsActiveSkill(use.Self, use.What))
        use.Passive.Data.IntVal_01 = 1;
}

const RuleTable<Setup> kOnSetup = {
    {PASSIVE_STATUS_BUFF, AddProperty},
    {PASSIVE_ADAPTIVE_STATUS_BUFF, RaiseHigherStat},
};

const RuleTable<WaveStart> kOnStartWave = {
    {PASSIVE_START_EFFECT_APPLY_SELF, EffectOnSelf},
    {PASSIVE_WAVE_START_PCT_HEAL, HealAtWaveStart},
    {PASSIVE_DIVIDE_DAMAGE_WITH_LEADER, EffectOnLeader},
    {PASSIVE_START_EFFECT_APPLY, EffectOnSide},
};

const RuleTable<Tick> kOnTick = {{PASSIVE_TIME_EFFECTGROUP_REMOVE, CleanseAlliesPeriodically}};

const RuleTable<Aiming> kOnTarget = {{PASSIVE_PRIORITY_TARGETCHANGE, PreferTarget}};

// PASSIVE_COOLDOWN_REDUCTION_ABS_ONCE has no effect.
const RuleTable<SkillUse> kOnUseSkill = {
    {PASSIVE_DEFAULT_ATTACK_REDUCE_SKILLCOOLDOWN, ShortenSlotOnDefaultAttack},
    {PASSIVE_USESKILL_APPLYEFFECT_SELF, EffectOnSkillUse},
    {PASSIVE_SKILL_REDUCE_SKILLCOOLDOWN, ShortenCooldownsBySeconds},
    {PASSIVE_SKILL_REDUCE_SKILLCOOLDOWN_PCT, ShortenCooldownsByShare},
    {PASSIVE_USESKILL_HEALTHBASE_HEAL, HealOnSkillUse},
    {PASSIVE_USESKILL_HEALTHBASE_HEAL_ALL, HealAlliesOnUse},
    {PASSIVE_ATTACK_TIMES_ADDDAMAGE, CountDefaultAttack},
    {PASSIVE_ATTACK_APPLY_EFFECT_AFTERSKILL, ArmAfterSkill},
    {PASSIVE_ATTACK_TIMES_MORETARGET, CountDefaultAttack},
    {PASSIVE_ATTACK_TIMES_EFFECT_APPLY, CountUse},
};

// Goes through the passives in their order, which is also the order in which their chances are
// drawn. A sentence type that the table lacks does nothing at this hook.
template <class Detail>
void Run(const RuleTable<Moment<Detail>>& rules, Fighter& fighter, const Detail& what)
{
    for (PassiveData& passive : fighter.Passives)
        rules.Run(passive.Sentence, {fighter, passive, what});
}
} // namespace

namespace BattleSentencePassive
{
// These rules add to and multiply the fighter's values in place, so a second call for the same
// fighter would apply them twice.
void OnSetup(Fighter& fighter)
{
    Run(kOnSetup, fighter, {});
}

void OnStartWave(Fighter& fighter, int wave)
{
    Run(kOnStartWave, fighter, wave);
}

// Expects the running battle time, not the time since the last tick, because the rule compares it
// with a stored moment.
void OnTick(Fighter& fighter, float battleTime)
{
    Run(kOnTick, fighter, battleTime);
}

void OnTarget(Fighter& fighter, const FighterRef& candidate)
{
    Run(kOnTarget, fighter, candidate);
}

void OnUseSkill(Fighter& fighter, const SkillRow& skill)
{
    Run(kOnUseSkill, fighter, skill);
}
} // namespace BattleSentencePassive
