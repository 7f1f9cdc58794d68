/*
 * Applies the sentences of a skill at four points: while a target is picked, when an attack
 * starts, during the attack itself, and on a kill. For the last three, Run takes the attacker's
 * entries for the skill in list order, wraps each in a SkillHit and feeds it to the rule table of
 * that event. The handlers share the damage record, so a change by one sentence counts for those
 * after it, and they share Shown, which OnAttack returns as the fighter to show the hit on. An
 * entry's data outlives the event, which lets PreparePercentBonus leave a multiplier for
 * ApplyPercentBonus.
 */
#include "battle/sentences/BattleSentenceSkill.h"

#include "battle/sentences/ChainProjectile.h"
#include "battle/sentences/Polymorph.h"
#include "battle/sentences/SentenceActions.h"
#include "core/log/Debug.h"

namespace
{
using namespace Sentences;
using enum BattleSentenceType;

struct Aiming
{
    Fighter& Self;
    const FighterRef& Target;
};

// A skill acts on a defender, who is the attacker itself at the skill's self event.
struct SkillHit : Strike
{
    const SkillRow& Skill;
    // Empty until a sentence picks someone. MarkApplied respects an earlier choice, while
    // HealWeakest and ApplyEffectToWeakest overwrite it.
    FighterRef& Shown;

    bool IsSelfEvent() const { return &Attacker == &Defender; }
    // The blank record comes with events that only run sentences.
    bool IsRealDamage() const { return !Damage.IsNulDamage; }
    // Guards sentences that raise the damage or take a share of it: at the self event the attacker
    // would be its own victim, and a blank record carries no hit to work from.
    bool IsRealHit() const { return !IsSelfEvent() && IsRealDamage(); }
    // Shows the hit on the defender, unless a sentence has picked someone else.
    void MarkApplied() const
    {
        if (!Shown.IsSet())
            Shown = Defender;
    }
};

void ChangePriorityTarget(const Aiming& aiming, Code code, Condition condition)
{
    // The priority is stored on the fighter and so outlasts this call, which itself deals with a
    // single candidate.
    aiming.Self.HasPriorityTarget = true;
    aiming.Self.CurrentTargetCode = code;
    aiming.Self.CurrentTargetCondition = condition;
    AimByPriority(aiming.Self, code, condition, aiming.Target);
}

// Only the world rules have a chance, and it comes before the bonus.
void PreparePercentBonus(const SkillHit& hit, Code code, float chanceOrBonus, float worldBonus)
{
    // The chance is the last test, so it is tried just for real damage to an admitted defender
    // under the world rules. In the other modes the bonus is certain once the first two tests
    // pass.
    const bool isGranted = hit.IsRealDamage() && hit.Admits(code) &&
                           (!IsWorldMode(hit.Attacker) || Chance{chanceOrBonus}.Passes(hit.Attacker.Draws()));
    const float bonus = IsWorldMode(hit.Attacker) ? std::max(worldBonus, kLeastWorldBonus) : chanceOrBonus;
    // Written even when the bonus is refused: the data stays with the fighter's skill, and without
    // the 1 a multiplier from an earlier attack would still be there. A bonus of 0.5 is stored as
    // 1.5.
    PrepareMultiplier(hit.Data, isGranted ? bonus + 1 : 1);
    hit.Damage.HitEffectIndex = isGranted ? 0 : -1;
}

// Depends on the value left by PreparePercentBonus, so OnAttackStart has to run before OnAttack
// for the same attacker and skill.
void ApplyPercentBonus(const SkillHit& hit)
{
    ApplyPreparedMultiplier(hit.Data, hit.Damage);
}

// Only the world rules have a chance, and it comes before the bonus.
void AddAbsoluteBonus(const SkillHit& hit, Code code, float chanceOrBonus, float worldBonus)
{
    if (!hit.IsRealDamage() || !hit.Admits(code))
        return;
    // A flat addition, so its place in the list counts: 50 on a hit of 200 makes 250, and an
    // AbsorbDamage sentence further down takes its share of 250.
    if (!IsWorldMode(hit.Attacker))
        hit.Damage.Amount += chanceOrBonus;
    else if (Chance{chanceOrBonus}.Passes(hit.Attacker.Draws()))
        hit.Damage.Amount += worldBonus;
}

void RaiseByEffectGroup(const SkillHit& hit, Switch onAttacker, int group, float bonus)
{
    // AttackerIf picks whose effects are searched: the attacker's for a high switch, otherwise the
    // defender's.
    if (hit.IsRealHit() && hit.AttackerIf(onAttacker.IsHigh()).BattleEffects.HasGroup(group))
        hit.Raise(bonus);
}

void RaiseByEffect(const SkillHit& hit, Switch onAttacker, EffectId effect, float bonus)
{
    if (hit.IsRealHit() && HasEffect(hit.AttackerIf(onAttacker.IsHigh()), effect))
        hit.Raise(bonus);
}

void RaiseByHealth(const SkillHit& hit, Switch ofAttacker, float share, Switch below, float bonus)
{
    if (!hit.IsRealHit() || !IsHealth(hit.AttackerIf(ofAttacker.IsHigh()), below.IsHigh(), share))
        return;
    hit.Raise(bonus);
    hit.MarkApplied();
}

void DealHealthBasedDamage(const SkillHit& hit, Switch ofAttacker, Switch ofCurrentHp, float share)
{
    // The blank record is let through, since the damage below does not depend on the hit's amount.
    // A defender that matches Character_RaidBoss is exempt.
    if (hit.IsSelfEvent() || hit.Admits(Code::Character_RaidBoss))
        return;
    const Fighter& measured = hit.AttackerIf(ofAttacker.IsHigh());
    // With 5000 maximum and 2000 current hit points, a share of 0.1 deals 500 for a low switch and
    // 200 for a high one. This is damage of its own, and the amount of the hit stays as it is.
    DealPure(hit.Attacker, hit.Defender, (ofCurrentHp.IsLow() ? measured.MaxHp : measured.CurrentHp) * share);
    hit.MarkApplied();
}

void Chain(const SkillHit& hit, Switch toNearest, float maxHops, float bonusPerHop)
{
    // With fewer than two enemies there is nobody to hop to, and the bonus is left out as well.
    if (!hit.IsRealHit() || Enemies(hit.Attacker).Controllers.size() < 2)
        return;
    // DamageCount sets both the bonus and the limit. At 0.1 per hop and 3 hops, a count of 2
    // raises by 0.2 and hops on, while a count of 3 raises by 0.3 and ends the chain.
    hit.Raise(bonusPerHop * static_cast<float>(hit.Damage.DamageCount));
    if (maxHops > static_cast<float>(hit.Damage.DamageCount))
        ChainProjectile::Hop(hit.Attacker, hit.Defender, hit.Skill, hit.Damage, toNearest.IsLow());
}

void KnockDefenderBack(const SkillHit& hit, Chance chance)
{
    if (hit.IsSelfEvent() || !chance.Passes(hit.Attacker.Draws()))
        return;
    KnockBack(hit.Defender, hit.Damage);
    hit.MarkApplied();
}

void Afflict(const SkillHit& hit, EffectId effect, float duration)
{
    ApplyEffect(hit.Attacker, hit.Defender, effect, duration);
    hit.MarkApplied();
}

void ApplyEffectByCode(const SkillHit& hit, Code code, Unused, EffectId effect, float duration)
{
    if (hit.Admits(code))
        Afflict(hit, effect, duration);
}

void ApplyEffectByCondition(const SkillHit& hit, Code code, Condition condition, Chance chance, EffectId effect,
                            float duration)
{
    // The chance comes first here, so it is tried even for a defender that the code or condition
    // then rejects. Reordering the tests would change how the attacker's draws are used up.
    if (chance.Passes(hit.Attacker.Draws()) && hit.Admits(code) &&
        BattleUtility::IsTargetableCondition(hit.Attacker, condition, hit.Defender))
        Afflict(hit, effect, duration);
}

void ApplyEffectOnCritical(const SkillHit& hit, Chance chance, EffectId effect, float duration)
{
    if (hit.IsRealDamage() && hit.Damage.IsCritical && chance.Passes(hit.Attacker.Draws()))
        Afflict(hit, effect, duration);
}

void ApplyEffectToWeakest(const SkillHit& hit, Chance chance, EffectId effect, float duration)
{
    // Outside the self event weakest stays empty, so nothing happens and the chance is not tried.
    const FighterRef weakest = hit.IsSelfEvent() ? WeakestAlly(hit.Attacker) : nullptr;
    if (!weakest || !chance.Passes(hit.Attacker.Draws()))
        return;
    ApplyEffect(hit.Attacker, *weakest, effect, duration);
    // Replaces an earlier choice, because the effect went to this ally and not to the defender.
    hit.Shown = weakest;
}

void RemoveEffectGroup(const SkillHit& hit, Code code, int group, Chance chance, int count)
{
    if (!hit.Admits(code) || !chance.Passes(hit.Attacker.Draws()))
        return;
    RemoveEffects(hit.Defender, group, count);
    hit.MarkApplied();
}

void ShortenCooldownsByShare(const SkillHit& hit, Code code, float share)
{
    if (!hit.Admits(code))
        return;
    for (const SkillRow& skill : hit.Defender.Skills)
    {
        // The share is of the skill's full cooldown from its row, not of the time left: 0.25 of 20
        // takes off 5, however far the cooldown has run.
        ShortenCooldown(hit.Defender, skill, skill->Cooldown * share);
        // Marked inside the loop, so a defender without skills does not count as affected.
        hit.MarkApplied();
    }
}

void ShortenCooldownsBySeconds(const SkillHit& hit, Code code, float seconds)
{
    if (!hit.Admits(code))
        return;
    for (const SkillRow& skill : hit.Defender.Skills)
    {
        ShortenCooldown(hit.Defender, skill, seconds);
        hit.MarkApplied();
    }
}

void AbsorbDamage(const SkillHit& hit, float share)
{
    // Uses the amount as it stands when this sentence runs: bonuses listed before it count, those
    // after it do not.
    if (hit.IsRealHit())
        Heal(hit.Attacker, hit.Attacker, hit.Damage.Amount * share);
}

void HealAlliesByDamage(const SkillHit& hit, float share)
{
    if (!hit.IsRealHit())
        return;
    // The share is not divided among the allies: 200 damage at 0.1 asks for a heal of 20 for each
    // of them.
    for (const FighterRef& ally : TargetableMembers(Allies(hit.Attacker)))
        Heal(hit.Attacker, *ally, hit.Damage.Amount * share);
}

void HealWeakest(const SkillHit& hit, float share)
{
    if (const FighterRef weakest = hit.IsSelfEvent() ? WeakestAlly(hit.Attacker) : nullptr)
    {
        HealShare(hit.Attacker, *weakest, share);
        hit.Shown = weakest;
    }
}

void ReviveOrHeal(const SkillHit& hit, float reviveShare, float healShare)
{
    const FighterRef fallen = hit.IsSelfEvent() ? FallenComrade(hit.Attacker) : nullptr;
    // HealWeakest makes the same self event test, so away from that event this path does nothing.
    if (!fallen)
        return HealWeakest(hit, healShare);
    const Object& caster = hit.Attacker.Owner();
    // The sum of the radii leaves room for both bodies: 0.5 and 0.7 put the revived fighter 1.2 in
    // front of the caster.
    const Vec3 inFront = caster.Position() + caster.Forward() * (hit.Attacker.Radius() + fallen->Radius());
    Revive(*fallen, reviveShare, inFront, caster.Rotation(), 0, hit.Attacker);
}

void HealByShare(const SkillHit& hit, Code code, float share)
{
    if (!hit.Admits(code))
        return;
    HealShare(hit.Attacker, hit.Defender, share);
    hit.MarkApplied();
    Debug::Log("applyEffect : True");
}

void HealByPower(const SkillHit& hit, Code code, float factor)
{
    if (!hit.Admits(code))
        return;
    DealLikeAttack(hit.Attacker, hit.Defender, Kind::Heal, hit.Skill, factor);
    hit.MarkApplied();
}

// The last ally who fits, or else the first.
void HealChosenAlly(const SkillHit& hit, Code code, Condition condition, float factor)
{
    if (!hit.IsSelfEvent())
        return;
    FighterRef chosen;
    for (const FighterRef& ally : TargetableMembers(Allies(hit.Attacker)))
    {
        // The first ally is taken untested as a fallback, and later matches replace the choice. Of
        // A, B and C, C is healed when B and C fit, and A when none does.
        if (!chosen || (BattleUtility::IsTargetable(hit.Attacker, code, *ally) &&
                        BattleUtility::IsTargetableCondition(hit.Attacker, condition, *ally)))
            chosen = ally;
    }
    if (!chosen)
        return;
    DealLikeAttack(hit.Attacker, *chosen, Kind::Heal, hit.Skill, factor);
    hit.MarkApplied();
}

// The share and whether it may kill. The world rules put before them whether the share is of the current hit points.
void SacrificeSelf(const SkillHit& hit, float first, float second, float third)
{
    if (!hit.IsSelfEvent())
        return;
    Fighter& self = hit.Attacker;
    // The world rules shift the parameters by one place. Elsewhere a first value of 0.3 costs 300
    // of a maximum of 1000. Under the world rules 0.3 comes second, and a high first switch
    // applies it to the current hit points: 120 of 400.
    if (IsWorldMode(hit.Attacker))
        Sacrifice(self, (Switch{first}.IsLow() ? self.MaxHp : self.CurrentHp) * second, !Switch{third}.IsLow());
    else
        Sacrifice(self, self.MaxHp * first, !Switch{second}.IsLow());
    hit.MarkApplied();
}

void TakeRecoil(const SkillHit& hit, float share)
{
    if (!hit.IsRealHit() || hit.Attacker.IsTDMode())
        return;
    // Derived as a record of its own, so the damage to the defender is not altered: a hit of 200
    // at 0.1 costs the attacker 20.
    DamageInfo recoil = Derive(hit.Damage, Kind::Sacrifice, hit.Damage.Amount * share);
    hit.Attacker.OnDamageTaken(recoil);
}

void FocusFire(const SkillHit& hit, Code allyCode)
{
    const FighterRef target = hit.Attacker.TargetController();
    // An attacker with TeamReversed does not direct its allies, and without a target there is
    // nothing to pass on.
    if (!hit.IsSelfEvent() || hit.Attacker.HaveStatus(Status::TeamReversed) || !target)
        return;
    for (const FighterRef& ally : Allies(hit.Attacker).Controllers)
    {
        // allyCode is compared with the ally's TargetCode. Allies already on the target are
        // skipped, so SetTarget runs just for a real change.
        if (ally->TargetController() != target && BattleUtility::Is(ally->TargetCode, allyCode))
            ally->SetTarget(target);
    }
}

void PolymorphIntoCopy(const SkillHit& hit, Code code, Switch ofEnemy, float condition, float duration)
{
    if (!hit.Admits(code) || duration <= 0 || !Polymorph::IsPossible(hit.Defender))
        return;
    const Side& side = ofEnemy.IsLow() ? Allies(hit.Attacker) : Enemies(hit.Attacker);
    FighterList models;
    // The condition arrives as a float and is cut to a whole number, 2.9 to 2. front() relies on
    // FindConditionTarget returning true just when models holds someone.
    if (BattleUtility::FindConditionTarget(side, hit.Attacker, Condition{Rounding::Truncate(condition)}, models))
        Polymorph::IntoCopyOf(hit.Defender, *models.front(), duration);
}

void PolymorphIntoMonster(const SkillHit& hit, Code code, Chance chance, int monsterId, float duration)
{
    if (hit.Admits(code) && chance.Passes(hit.Attacker.Draws()) && Polymorph::IsPossible(hit.Defender))
        Polymorph::IntoMonster(hit.Defender, monsterId, duration);
}

void RefreshCooldown(const SkillHit& kill, Chance chance)
{
    if (chance.Passes(kill.Attacker.Draws()))
        EndCooldown(kill.Attacker, kill.Skill);
}

const RuleTable<Aiming> kOnTarget = {{SKILL_PRIORITY_TARGETCHANGE, ChangePriorityTarget}};

const RuleTable<SkillHit> kOnAttackStart = {{SKILL_PERCENT_ATTACKBUFF, PreparePercentBonus}};

// The summon sentences and SKILL_CALL_TARGET run at the fighter's summon event; SKILL_FARTHEST_TARGET has no effect.
const RuleTable<SkillHit> kOnAttack = {
    {SKILL_APPLY_KNOCKBACK, KnockDefenderBack},
    {SKILL_ATTCKDAMAGE_ABSORB, AbsorbDamage},
    {SKILL_APPLY_EFFECT, ApplyEffectByCode},
    {SKILL_EFFECT_GROUP_ATTACKBUFF, RaiseByEffectGroup},
    {SKILL_EFFECT_ATTACKBUFF, RaiseByEffect},
    {SKILL_HEALTH_ATTACKBUFF, RaiseByHealth},
    {SKILL_CRIT_APPLY_EFFECT, ApplyEffectOnCritical},
    {SKILL_REMOVE_BUFF_GROUP, RemoveEffectGroup},
    {SKILL_COOLDOWN_REDUCTION_PCT, ShortenCooldownsByShare},
    {SKILL_LOWEST_HEAL, HealWeakest},
    {SKILL_REVIVE_OR_HEAL, ReviveOrHeal},
    {SKILL_PERCENT_HEAL, HealByShare},
    {SKILL_HEAL, HealByPower},
    {SKILL_PERCENT_ATTACKBUFF, ApplyPercentBonus},
    {SKILL_ABSOLUTE_ATTACKBUFF, AddAbsoluteBonus},
    {SKILL_SACRIFICE_SELF, SacrificeSelf},
    {SKILL_FOCUS_FIRE, FocusFire},
    {SKILL_APPLY_EFFECT_ONLOWEST, ApplyEffectToWeakest},
    {SKILL_CHAIN_PROJECTILE, Chain},
    {SKILL_SELF_DAMAGE, TakeRecoil},
    {SKILL_POLYMORPH_TARGET, PolymorphIntoCopy},
    {SKILL_HEALTHBASE_DAMAGE, DealHealthBasedDamage},
    {SKILL_TARGET_HEAL, HealChosenAlly},
    {SKILL_POLYMORPH_MONSTER, PolymorphIntoMonster},
    {SKILL_APPLY_EFFECT_TARGET, ApplyEffectByCondition},
    {SKILL_COOLDOWN_REDUCTION_ABS, ShortenCooldownsBySeconds},
    {SKILL_ATTCKDAMAGE_HEAL_ALL, HealAlliesByDamage},
};

const RuleTable<SkillHit> kOnKill = {{SKILL_REFRESHCOOLDOWN_ONKILL, RefreshCooldown}};

std::span<SkillData> SentencesOf(Fighter& fighter, const SkillRow& skill)
{
    // A missing skill and one without entries both give an empty span, so callers loop zero times.
    // contains() has to come before at(), which fails on an unknown key.
    if (!skill || !fighter.SkillDatas.contains(skill->ID))
        return {};
    // A view into the fighter's own SkillDatas, not a copy, so the entries must stay in place
    // while rules run over them.
    return fighter.SkillDatas.at(skill->ID);
}

FighterRef Run(const RuleTable<SkillHit>& rules, const SkillRow& skill, Fighter& attacker, Fighter& defender,
               DamageInfo& damage)
{
    FighterRef shown;
    // Taken by reference so that data written at attack start is still there in OnAttack; with a
    // copy the prepared multiplier would be lost.
    for (SkillData& entry : SentencesOf(attacker, skill))
        rules.Run(entry.Sentence, {{attacker, defender, damage, entry.Data}, skill, shown});
    return shown;
}
} // namespace

namespace BattleSentenceSkill
{
void OnTarget(const SkillRow& skill, Fighter& fighter, const FighterRef& target)
{
    for (const SkillData& entry : SentencesOf(fighter, skill))
        kOnTarget.Run(entry.Sentence, {fighter, target});
}

void OnAttackStart(const SkillRow& skill, Fighter& attacker, Fighter& defender, DamageInfo& damage)
{
    // The shown fighter is dropped here: PreparePercentBonus reports through the entry's data and
    // HitEffectIndex.
    Run(kOnAttackStart, skill, attacker, defender, damage);
}

// Returns an empty reference when no sentence has marked the hit, so callers have to test it
// before use.
FighterRef OnAttack(const SkillRow& skill, Fighter& attacker, Fighter& defender, DamageInfo& damage)
{
    return Run(kOnAttack, skill, attacker, defender, damage);
}

void OnKill(const SkillRow& skill, Fighter& attacker, Fighter& defender, DamageInfo& damage)
{
    Run(kOnKill, skill, attacker, defender, damage);
}
} // namespace BattleSentenceSkill
