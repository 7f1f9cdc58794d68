/*
 * Turns the sentences of a running effect into changes on its bearer: control states, property and
 * stat changes, damage and healing ticks, shields, and resistance to further effects. The entry
 * points at the end wrap bearer, effect and sentence index in a Running, Ending, Guarding or
 * Screening and pass it to a rule table, which picks the handler by sentence type. OnAdd stores
 * amounts and counts in the effect's data for that sentence; ticks, hits and removal read them
 * later, so the handlers of one type must agree on what a slot holds. What kOnFirstAdd applies,
 * kOnRemove has to undo.
 */
#include "battle/sentences/BattleSentenceEffect.h"

#include "battle/fighters/FighterBody.h"
#include "battle/sentences/SentenceActions.h"

namespace
{
using namespace Sentences;
using enum BattleSentenceType;
using BattleSentenceEffect::RunningBattleEffect;

// One sentence of an effect on its bearer.
struct Running
{
    Fighter& Bearer;
    RunningBattleEffect& Effect;
    // Position of the sentence in the effect's list and also the key to its data, so two sentences
    // of one effect keep separate counts and amounts.
    int Index;

    // Hits left for a count shield, or stacks held. Amount() likewise holds shield points, damage
    // per tick or the damage of a blast.
    int& Count() const { return Effect.GetData(Index).IntVal_01; }
    float& Amount() const { return Effect.GetData(Index).FloatVal_01; }
    // Empty once it has left the battle.
    FighterRef Caster() const { return Bearer.CurrentBattleGroup->GetControllerWithID(Effect.CasterBattleID); }
    // In the caster's name. Returns what became of it.
    DamageInfo Deal(Fighter& target, Kind kind, float amount) const
    {
        DamageInfo damage = Bearer.CreateDamage(kind, Effect, amount);
        target.OnDamageTaken(damage);
        return damage;
    }
};

struct Ending : Running
{
    BattleEffectRemoveReason Reason;

    // Strictly below, and on timeout alone: with a share of 0.3 a bearer at exactly 30% is spared,
    // and an effect removed for another reason triggers nothing.
    bool RanOutBelow(float share) const
    {
        return Reason == BattleEffectRemoveReason::Timeout && Bearer.CurrentHPRate() < share;
    }
};

struct Guarding : Running
{
    DamageInfo& Damage;
    // Shared by the sentences of one OnGetHit call. Handlers set it with |=, so a sentence with
    // something left cannot clear what another has set.
    bool& IsSpent;

    bool IsHarm() const { return BattleUtility::IsNegative(Damage.AttackType); }
    void VoidDamage() const
    {
        // Sentences later in the list see an amount of 0, so a SoakUp shield there loses no
        // points. TickDrain reads IsImmuned to know that it must not heal the caster.
        Damage.Amount = 0;
        Damage.IsImmuned = true;
    }
};

struct Screening : Running
{
    const EffectRow& Incoming;
    bool& Success;
};

// In tower defence, taunts, stuns and flights only hold the body still on its path.
void HoldOnPath(const Fighter& fighter, bool isHeld)
{
    if (const Ref<FighterBody>& body = fighter.Body())
        body->PathPause(isHeld);
}

void BeginTaunt(const Running& effect)
{
    if (!effect.Bearer.ApplyStatus(Status::Taunted))
        return;
    if (effect.Bearer.IsTDMode())
        HoldOnPath(effect.Bearer, true);
    else if (const FighterRef caster = effect.Caster(); caster != &effect.Bearer)
        effect.Bearer.SetTarget(caster);
}

// The target set by BeginTaunt stays. The hold on the path is lifted in either mode, so the end
// need not know how the taunt began.
void EndTaunt(const Ending& effect)
{
    effect.Bearer.RemoveStatus(Status::Taunted);
    HoldOnPath(effect.Bearer, false);
}

void BeginStun(const Running& effect)
{
    if (effect.Bearer.IsTDMode())
        HoldOnPath(effect.Bearer, true);
    else if (effect.Bearer.ApplyStatus(Status::Stunned))
        effect.Bearer.SetStunInternal(true);
}

void EndStun(const Ending& effect)
{
    if (effect.Bearer.RemoveStatus(Status::Stunned))
        effect.Bearer.SetStunInternal(false);
    HoldOnPath(effect.Bearer, false);
}

void BeginFlight(const Running& effect)
{
    Fighter& bearer = effect.Bearer;
    if (bearer.IsTDMode())
        return HoldOnPath(bearer, true);
    const FighterRef caster = effect.Caster();
    bearer.ApplyStatus(Status::Fleed);
    // With the bearer at (3, 0, 0) and the caster at (1, 0, 0) the difference is (2, 0, 0),
    // normalised to (1, 0, 0), away from the caster. Without a caster, or when the bearer is the
    // caster, there is no such direction, and the bearer runs opposite to where it faces.
    bearer.SetFleeInternal(caster && caster != &bearer ? Math::Normalized(bearer.Position() - caster->Position())
                                                       : -bearer.Owner().Forward());
}

void EndFlight(const Ending& effect)
{
    if (effect.Bearer.RemoveStatus(Status::Fleed))
        effect.Bearer.RemoveFleeInternal();
    HoldOnPath(effect.Bearer, false);
}

void BeginHiding(const Running& effect)
{
    if (effect.Bearer.ApplyStatus(Status::Hidden))
        effect.Bearer.SetHideInternal(true);
}

void EndHiding(const Ending& effect)
{
    if (effect.Bearer.RemoveStatus(Status::Hidden))
        effect.Bearer.SetHideInternal(false);
}

void BeginMadness(const Running& effect)
{
    if (effect.Bearer.ApplyStatus(Status::TeamReversed))
        effect.Bearer.SetCrazyInternal(true);
}

void EndMadness(const Ending& effect)
{
    if (effect.Bearer.RemoveStatus(Status::TeamReversed))
        effect.Bearer.SetCrazyInternal(false);
}

void BlockSkills(const Running& effect)
{
    effect.Bearer.ApplyStatus(Status::SkillBlocked);
}

void UnblockSkills(const Ending& effect)
{
    effect.Bearer.RemoveStatus(Status::SkillBlocked);
}

void AddProperty(const Running& effect, Property property, float amount)
{
    effect.Bearer.AdjustProperties(property, amount);
}

void TakePropertyBack(const Ending& effect, Property property, float amount)
{
    effect.Bearer.AdjustProperties(property, -amount);
}

// Renewals run this too, which is how stacks build up. With 0.1 per stack and a maximum of 3,
// three adds give 0.3 and a fourth changes nothing.
void AddStack(const Running& effect, Property property, float amountPerStack, int maxStacks)
{
    if (effect.Count() >= maxStacks)
        return;
    ++effect.Count();
    effect.Bearer.AdjustProperties(property, amountPerStack);
}

// Count() holds just the stacks that were granted, so adds refused at the maximum are not taken
// back: 3 stacks of 0.1 give -0.3.
void TakeStacksBack(const Ending& effect, Property property, float amountPerStack)
{
    effect.Bearer.AdjustProperties(property, -(amountPerStack * static_cast<float>(effect.Count())));
}

// The two Unused parameters hold the places of property and amount, so that maxStacks is the same
// third value that AddStack compares with. The flags go on the running effect, whichever effect is
// coming in.
void InviteStacking(const Screening& effect, Unused, Unused, int maxStacks)
{
    effect.Effect.IsOverride = true;
    if (effect.Count() >= maxStacks)
        effect.Effect.OverrideMax = true;
}

void ZeroStat(const Running& effect, Stat stat)
{
    if (stat == Stat::None)
        return;
    // Counts the effects that zero this stat, so overlapping ones do not free it early: two
    // effects make 2, and the first to end leaves 1.
    ++effect.Bearer.mZeroedDictionary[stat];
    effect.Bearer.RefreshSoulStat(stat);
}

void RestoreStat(const Ending& effect, Stat stat)
{
    if (stat == Stat::None)
        return;
    if (--effect.Bearer.mZeroedDictionary[stat] < 1)
        effect.Bearer.mZeroedDictionary.erase(stat);
    effect.Bearer.RefreshSoulStat(stat);
}

// What an attack by the caster on the bearer comes to now; nothing when the caster has left.
float CastersAttack(const Running& effect, bool withLastSkill = false)
{
    const FighterRef caster = effect.Caster();
    if (!caster)
        return 0;
    DamageInfo damage = caster->CreateDamage(Kind::Dot, withLastSkill ? caster->LastSkill() : nullptr);
    caster->CalculateAttackDamage(damage, effect.Bearer);
    return damage.Amount;
}

void ScheduleTick(const Running& effect, float interval)
{
    effect.Bearer.BattleEffects.AddTick(effect.Effect.UniqueId, effect.Index, interval);
}

DamageInfo Tick(const Running& effect, float interval, Kind kind, float amount)
{
    // Every handler in kOnTick goes through here and so queues its own successor, before the
    // damage can change the bearer's state.
    ScheduleTick(effect, interval);
    return effect.Deal(effect.Bearer, kind, amount);
}

void BeginDamageOverTime(const Running& effect, float interval, float factor)
{
    // Fixed at the add: an attack worth 200 with a factor of 0.3 stores 60, and later ticks use 60
    // even if the caster grows stronger or leaves. A renewal works it out again.
    effect.Amount() = CastersAttack(effect) * factor;
    ScheduleTick(effect, interval);
}

void TickDamage(const Running& effect, float interval)
{
    Tick(effect, interval, Kind::Dot, effect.Amount());
}

// The world rules spread one use of the caster's skill over the duration.
void BeginDrain(const Running& effect, float interval, float factor)
{
    if (!IsWorldMode(effect.Bearer))
        return BeginDamageOverTime(effect, interval, factor);
    // The divisor is at least 1, so a duration of zero or a fraction neither divides by zero nor
    // inflates the tick. An attack of 600 with a factor of 0.5 and a duration of 6 gives 50 per
    // tick.
    effect.Amount() = CastersAttack(effect, true) * factor / std::max(effect.Effect.Duration, 1.f);
    ScheduleTick(effect, interval);
}

void TickDrain(const Running& effect, float interval, Unused, float shareReturned)
{
    // The heal is based on what became of the damage, not on the stored amount: if 80 of 100 is
    // left, a share of 0.5 returns 40. The caster may have left since the add, hence the test.
    const DamageInfo drained = Tick(effect, interval, Kind::Dot, effect.Amount());
    if (const FighterRef caster = effect.Caster(); caster && !drained.IsImmuned)
        effect.Deal(*caster, Kind::DotHeal, drained.Amount * shareReturned);
}

template <Kind TickKind>
void TickShareOfMaxHp(const Running& effect, float interval, float share)
{
    Tick(effect, interval, TickKind, effect.Bearer.MaxHp * share);
}

void TickHealByOwnAttack(const Running& effect, float interval, float factor)
{
    Tick(effect, interval, Kind::DotHeal, effect.Bearer.GetFinalATK() * factor);
}

// One parameter is both the blast's factor and its radius.
void ChargeBlast(const Running& effect, Unused, Unused, float factor)
{
    effect.Amount() = CastersAttack(effect) * factor;
}

void Blast(const Ending& effect, float healthShare, Unused, float radius)
{
    if (!effect.RanOutBelow(healthShare))
        return;
    FighterList victims;
    // Victims are gathered before the first one is hurt, so deaths during the blast do not change
    // who is hit.
    BattleUtility::SearchWithoutHitbox(Allies(effect.Bearer).Controllers, victims, radius, effect.Bearer.Position());
    for (const FighterRef& victim : victims)
        effect.Deal(*victim, Kind::Dot, effect.Amount());
}

void Doom(const Ending& effect, float healthShare)
{
    if (effect.RanOutBelow(healthShare))
        effect.Deal(effect.Bearer, Kind::Sacrifice, effect.Bearer.MaxHp);
}

void RaiseCountShield(const Running& effect, int hits)
{
    effect.Count() = hits;
}

// A direct hit is voided whole, whatever its size. With 3 hits the count goes 2, 1, 0, and the
// third hit spends the effect. Healing and indirect harm pass without using one up.
void BlockHit(const Guarding& effect)
{
    if (!effect.IsHarm() || !BattleUtility::IsDirect(effect.Damage.AttackType))
        return;
    effect.VoidDamage();
    effect.IsSpent |= --effect.Count() < 1;
}

void RaiseShieldFromLeaderHp(const Running& effect, float share)
{
    effect.Amount() = Allies(effect.Bearer).LeaderMaxHp() * share;
}

// The share of the maximum. The world rules have a switch there instead: the whole maximum, or a share of the current.
void RaiseShieldFromCasterHp(const Running& effect, float shareOrSwitch, float worldShare)
{
    // With the caster gone the shield is raised at 0, so the next harmful hit passes in full and
    // spends the effect in SoakUp.
    const FighterRef caster = effect.Caster();
    if (!caster)
        effect.Amount() = 0;
    else if (IsWorldMode(effect.Bearer))
        effect.Amount() = Switch{shareOrSwitch}.IsLow() ? caster->MaxHp : caster->CurrentHp * worldShare;
    else
        effect.Amount() = caster->MaxHp * shareOrSwitch;
}

void RaiseShieldFromCasterAttack(const Running& effect, float factor)
{
    const FighterRef caster = effect.Caster();
    const SkillRow& attack = effect.Effect.CasterDefaultSkill;
    // The row is tested first because it may be empty; the shield then falls back on physical
    // attack.
    const bool isMagical = attack && attack->DamageType != Enumerations::DamageType::PhysicsDamage;
    effect.Amount() =
        caster ? caster->GetFinalStat(isMagical ? Stat::MagicalAttack : Stat::PhysicalAttack) * factor : 0;
}

void SoakUp(const Guarding& effect)
{
    if (!effect.IsHarm())
        return;
    // A shield of 100 against 130 leaves -30, so 30 gets through and the shield is spent. Against
    // 40 it keeps 60 and nothing gets through. Against exactly 100 nothing gets through either,
    // but the shield is spent.
    const float rest = effect.Amount() -= effect.Damage.Amount;
    effect.Damage.Amount = std::max(0.f, -rest);
    effect.IsSpent |= rest <= 0;
}

void IgnoreHeal(const Guarding& effect)
{
    if (!effect.IsHarm())
        effect.VoidDamage();
}

void IgnoreDamage(const Guarding& effect)
{
    if (effect.IsHarm())
        effect.VoidDamage();
}

// A share that is passed on lists those it came through, and never goes back to one of them.
void ShareWithCaster(const Guarding& effect, float share, float reduction)
{
    const FighterRef caster = effect.Caster();
    if (!effect.IsHarm() || !caster || caster->IsDead())
        return;
    DamageInfo& damage = effect.Damage;
    // A pure hit with a list has been passed on before; other hits start a new trail. If A and B
    // share with each other, a hit on A reaches B with A in the trail, and B finds A there and
    // keeps the damage. The bearer is added before the search, so an effect it cast on itself
    // stops here too.
    FighterList trail = damage.AttackType == Kind::Pure && damage.TargetList ? *damage.TargetList : FighterList();
    trail.push_back(effect.Bearer);
    if (std::ranges::find(trail, caster) != trail.end())
        return;

    share = Math::Clamp01(share);
    // Must read the amount before it is cut below. A hit of 200 with a share of 0.4 and a
    // reduction of 0.25 passes on 200 * 0.4 * 0.75 = 60 and leaves the bearer 120; the other 20 is
    // gone.
    DamageInfo passed = Derive(damage, Kind::Pure, damage.Amount * share * (1 - Math::Clamp01(reduction)));
    passed.TargetList = MakeShared<FighterList>(std::move(trail));
    damage.Amount *= 1 - share;
    caster->OnDamageTaken(passed);
}

void ResistGroup(const Screening& effect, Chance chance, int group)
{
    // The group is tested first, so for an effect from another group the chance is not tried.
    if (IsInGroup(effect.Incoming, group) && chance.Passes(effect.Bearer.Draws()))
        effect.Success = false;
}

// The end of the effect undoes each of these once, so a renewal does not repeat them.
const RuleTable<Running> kOnFirstAdd = {
    {EFFECT_PROVOKE, BeginTaunt}, {EFFECT_STATUS_BUFF, AddProperty}, {EFFECT_CANNOT_BE_TARGET, BeginHiding},
    {EFFECT_CRAZY, BeginMadness}, {EFFECT_SKILL_BLOCK, BlockSkills}, {EFFECT_ZERO_STATUS, ZeroStat},
    {EFFECT_STUN, BeginStun},     {EFFECT_FLEE, BeginFlight},
};

// On a renewal these refill shields, work out damage again or queue a tick. AddStack is the one
// that counts on from the old value.
const RuleTable<Running> kOnEveryAdd = {
    {EFFECT_COUNT_SHIELD, RaiseCountShield},
    {EFFECT_DAMAGE_OVER_TIME, BeginDamageOverTime},
    {EFFECT_ENDTIME_DAMAGE, ChargeBlast},
    {EFFECT_SHIELD_LEADERHP, RaiseShieldFromLeaderHp},
    {EFFECT_HEAL_OVER_TIME_PCT, ScheduleTick},
    {EFFECT_DAMAGE_OVER_TIME_PCT, ScheduleTick},
    {EFFECT_SHIELD_CASTERHP, RaiseShieldFromCasterHp},
    {EFFECT_DAMAGE_OVER_TIME_ABSORB, BeginDrain},
    {EFFECT_SHIELD_CASTERATK, RaiseShieldFromCasterAttack},
    {EFFECT_STATUS_BUFF_OVERRIDE, AddStack},
    {EFFECT_HEAL_OVER_TIME_PCT_CASTERATK, ScheduleTick},
};

// A type added to kOnFirstAdd needs its opposite here. EFFECT_ENDTIME_DEAD has no entry elsewhere,
// as Doom works from the bearer's state at the end.
const RuleTable<Ending> kOnRemove = {
    {EFFECT_PROVOKE, EndTaunt},
    {EFFECT_STATUS_BUFF, TakePropertyBack},
    {EFFECT_CANNOT_BE_TARGET, EndHiding},
    {EFFECT_ENDTIME_DAMAGE, Blast},
    {EFFECT_ENDTIME_DEAD, Doom},
    {EFFECT_CRAZY, EndMadness},
    {EFFECT_SKILL_BLOCK, UnblockSkills},
    {EFFECT_ZERO_STATUS, RestoreStat},
    {EFFECT_STUN, EndStun},
    {EFFECT_FLEE, EndFlight},
    {EFFECT_STATUS_BUFF_OVERRIDE, TakeStacksBack},
};

// A type listed here also needs an entry in kOnEveryAdd that queues its first tick.
const RuleTable<Running> kOnTick = {
    {EFFECT_DAMAGE_OVER_TIME, TickDamage},
    {EFFECT_HEAL_OVER_TIME_PCT, TickShareOfMaxHp<Kind::DotHeal>},
    {EFFECT_DAMAGE_OVER_TIME_PCT, TickShareOfMaxHp<Kind::Dot>},
    {EFFECT_DAMAGE_OVER_TIME_ABSORB, TickDrain},
    {EFFECT_HEAL_OVER_TIME_PCT_CASTERATK, TickHealByOwnAttack},
};

const RuleTable<Guarding> kOnGetHit = {
    {EFFECT_COUNT_SHIELD, BlockHit},   {EFFECT_IGNORE_HEAL, IgnoreHeal}, {EFFECT_IGNORE_DAMAGE, IgnoreDamage},
    {EFFECT_SHIELD_LEADERHP, SoakUp},  {EFFECT_SHIELD_CASTERHP, SoakUp}, {EFFECT_DISTRIBUTE_DAMAGE, ShareWithCaster},
    {EFFECT_SHIELD_CASTERATK, SoakUp},
};

const RuleTable<Screening> kOnEffectApply = {
    {EFFECT_RESIST_EFFECTGROUP, ResistGroup},
    {EFFECT_STATUS_BUFF_OVERRIDE, InviteStacking},
};

template <class Visit>
void ForEachSentence(Fighter& bearer, RunningBattleEffect& effect, Visit visit)
{
    const auto& sentences = effect.Proto->Sentences;
    for (int index = 0; index < std::ssize(sentences); ++index)
        visit(sentences[index], Running{bearer, effect, index});
}
} // namespace

namespace BattleSentenceEffect
{
void OnAdd(Fighter& bearer, RunningBattleEffect& effect)
{
    ForEachSentence(bearer, effect, [&](const auto& sentence, const Running& running) {
        // IsRenewed has to be set before this call: a renewal that came in as new would apply the
        // first-add changes twice, while removal undoes them once.
        if (!effect.IsRenewed)
            kOnFirstAdd.Run(sentence, running);
        kOnEveryAdd.Run(sentence, running);
    });
}

void OnRemove(Fighter& bearer, RunningBattleEffect& effect, BattleEffectRemoveReason reason)
{
    ForEachSentence(bearer, effect,
                    [&](const auto& sentence, const Running& running) { kOnRemove.Run(sentence, {running, reason}); });
}

void OnTick(Fighter& bearer, RunningBattleEffect& effect, int sentenceIndex)
{
    kOnTick.Run(effect.Proto->Sentences.at(sentenceIndex), {bearer, effect, sentenceIndex});
}

bool OnGetHit(Fighter& bearer, RunningBattleEffect& effect, DamageInfo& damage)
{
    bool isSpent = false;
    // The loop goes on after the effect is spent, and a sentence sees the damage as those before
    // it left it, so list order matters.
    ForEachSentence(bearer, effect, [&](const auto& sentence, const Running& running) {
        kOnGetHit.Run(sentence, {running, damage, isSpent});
    });
    return isSpent;
}

void OnEffectApply(Fighter& bearer, RunningBattleEffect& effect, const EffectRow& incoming, bool& success, float&)
{
    // An effect that was already refused tries no chance here and does not make InviteStacking set
    // its flags.
    if (!success)
        return;
    ForEachSentence(bearer, effect, [&](const auto& sentence, const Running& running) {
        kOnEffectApply.Run(sentence, {running, incoming, success});
    });
}
} // namespace BattleSentenceEffect
