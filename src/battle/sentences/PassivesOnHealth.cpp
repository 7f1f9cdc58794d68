/*
 * Runs the passives that react to a change of hit points or to a death. A change of hit points
 * reaches only the fighter's own passives, while a death goes first to the dying fighter's
 * passives and then to those of the others in its battle group. Rules that act once keep a mark in
 * their passive's data. An earlier rule may already have revived the dying fighter, so some death
 * rules look at its state again before they act.
 */
#include "battle/sentences/BattleSentencePassive.h"
#include "battle/sentences/SentenceActions.h"
#include "engine/runtime/ScopeGuard.h"

// The passives that follow their carrier's hit points, and those that answer a death.
namespace
{
using namespace Sentences;
using enum BattleSentenceType;

constexpr float kReviveWait = 2;

// Applying an effect can heal, and a heal runs these rules again, so each marks itself before it acts.
struct HpChange
{
    Fighter& Self;
    BattleSentenceData& Data;

    bool IsInRange(float share, Switch below) const { return IsHealth(Self, !below.IsLow(), share); }
    // True the first time that it is in range, and never again.
    bool TriggersOnce(float share, Switch below) const
    {
        if (IsUsed(Data) || !IsInRange(share, below))
            return false;
        MarkUsed(Data, kUsedByHealth);
        return true;
    }
};

// The carrier is the dying fighter itself, or one who sees it die.
struct Death
{
    Fighter& Self;
    Fighter& Dying;
    const FighterRef& Killer;
    BattleSentenceData& Data;

    // A fighter who is alive again or already waiting to be revived is refused, so a second
    // passive does not spend its use on the same death.
    bool CanReviveDying() const { return !IsUsed(Data) && Dying.IsDead() && !Dying.IsWaitRevive; }
    void ReviveDying(float share) const
    {
        // The fighter returns where it fell and is named as its own reviver, unlike in
        // ReviveComrade, which uses the carrier's place and no wait.
        Revive(Dying, share, Dying.Position(), Dying.Owner().Rotation(), kReviveWait, Dying);
    }
};

// Brings the effect in line with the condition at each change of hit points: takes it away when it
// is no longer wanted, and applies it when it is wanted and missing.
void KeepEffectWhile(const HpChange& change, EffectId effect, bool isWanted)
{
    const EffectRow row = RowOf(effect);
    if (!isWanted)
        return change.Self.BattleEffects.RemoveEffect(*row, BattleEffectRemoveReason::Self);
    if (HasEffect(change.Self, effect) || IsUsed(change.Data))
        return;
    // Looking for the effect is not enough, because a heal during ApplyEffect can lead back here
    // before the effect is in place. The mark stops that inner call from applying it a second
    // time.
    MarkUsed(change.Data, 1);
    // Clears the mark on leaving the scope, however that happens, so that the effect can be given
    // again after it has been removed.
    const ScopeGuard unmark([&] { change.Data = {}; });
    ApplyEffect(change.Self, change.Self, effect, kUntilRemoved);
}

void EffectWhileInRange(const HpChange& change, float share, Switch below, EffectId effect)
{
    KeepEffectWhile(change, effect, change.IsInRange(share, below));
}

// When no weakest ally is found, the effect is neither given nor taken away.
void EffectWhileWeakest(const HpChange& change, EffectId effect)
{
    if (const FighterRef weakest = WeakestAlly(change.Self))
        KeepEffectWhile(change, effect, weakest == &change.Self);
}

void EffectOnce(const HpChange& change, float share, Switch below, EffectId effect, float duration)
{
    if (change.TriggersOnce(share, below))
        ApplyEffect(change.Self, change.Self, effect, duration);
}

// The mark belongs to the carrier's passive, so the whole side gets the effect once per passive
// and not once per member.
void EffectOnSideOnce(const HpChange& change, float share, Switch below, EffectId effect, float duration)
{
    if (!change.TriggersOnce(share, below))
        return;
    for (const FighterRef& member : SnapshotOf(HomeSide(change.Self)))
        ApplyEffect(change.Self, *member, effect, duration);
}

void HealOnce(const HpChange& change, float share, Switch below, float healShare)
{
    if (change.TriggersOnce(share, below))
        HealShare(change.Self, change.Self, healShare);
}

// Runs at the carrier's own death and raises another fighter at the carrier's place. The passive
// is marked only once a fallen comrade is found, so it is not spent for nothing.
void ReviveComrade(const Death& death, float share)
{
    const FighterRef fallen = FallenComrade(death.Self);
    if (IsUsed(death.Data) || !fallen)
        return;
    MarkUsed(death.Data, kUsedByLife);
    Revive(*fallen, share, death.Self.Position(), death.Self.Owner().Rotation(), 0, death.Self);
}

void ReviveSelf(const Death& death, float share)
{
    if (!death.CanReviveDying())
        return;
    MarkUsed(death.Data, kUsedByLife);
    death.ReviveDying(share);
}

// A death without a known killer strikes nobody.
void StrikeKiller(const Death& death, float factor)
{
    if (death.Killer)
        DealLikeAttack(death.Self, *death.Killer, Kind::Reflect, nullptr, factor);
}

void BequeathEffect(const Death& death, EffectId effect, float duration)
{
    for (const FighterRef& member : SnapshotOf(HomeSide(death.Self)))
    {
        if (member != &death.Self)
            ApplyEffect(death.Self, *member, effect, duration);
    }
}

// The chance is that of being left out: at 0.3 about three members in ten keep their effects. It
// is drawn for each member apart, and the carrier is passed over without a draw.
void DispelSide(const Death& death, Switch otherSide, int group, Chance spared, int count)
{
    for (const FighterRef& member : SnapshotOf(otherSide.IsHigh() ? AwaySide(death.Self) : HomeSide(death.Self)))
    {
        if (member != &death.Self && !spared.Passes(death.Self.Draws()))
            RemoveEffects(*member, group, count);
    }
}

void EffectOnOthersDeath(const Death& death, Switch ofEnemy, EffectId effect, float duration)
{
    // Comparing the two truth values covers both cases: a low switch answers the death of a
    // comrade, any other the death of an enemy. The dying fighter must still be dead, as an
    // earlier passive may have revived it.
    const bool isComrade = &HomeSide(death.Self) == &HomeSide(death.Dying);
    if (death.Dying.IsDead() && isComrade == ofEnemy.IsLow())
        ApplyEffect(death.Self, death.Self, effect, duration);
}

// The leader of either side counts.
void PayForLeadersLife(const Death& death, float paidShare, float restoredShare, Switch mayKill)
{
    if (!death.CanReviveDying() || !death.Dying.IsLeader())
        return;
    // Marked before the payment, which can change the carrier's hit points or end its life and so
    // set off further rules. With 2000 MaxHp and a paid share of 0.3 the payment is 600.
    MarkUsed(death.Data, kUsedByLife);
    Sacrifice(death.Self, death.Self.MaxHp * paidShare, !mayKill.IsLow());
    death.ReviveDying(restoredShare);
}

const RuleTable<HpChange> kOnHpChange = {
    {PASSIVE_HEALTHBASE_EFFECT, EffectWhileInRange},        {PASSIVE_HEALTHBASE_EFFECT_ONCE, EffectOnce},
    {PASSIVE_HEALTHBASE_EFFECT_ONCE_ALL, EffectOnSideOnce}, {PASSIVE_HEALTHBASE_HEAL_ONCE, HealOnce},
    {PASSIVE_LOWESTHP_ATTACKBUFF, EffectWhileWeakest},
};

const RuleTable<Death> kOnOwnDeath = {
    {PASSIVE_REVIVE_DEAD_ALLY, ReviveComrade},
    {PASSIVE_DEATH_REFLECT_DAMAGE, StrikeKiller},
    {PASSIVE_DEATH_SPREAD_EFFECT, BequeathEffect},
    {PASSIVE_DEATH_REMOVE_EFFECT_TEAM, DispelSide},
    {PASSIVE_REVIVE_SELF, ReviveSelf},
};

const RuleTable<Death> kOnOthersDeath = {
    {PASSIVE_REVIVE_TARGET_HEALTHBASE, PayForLeadersLife},
    {PASSIVE_DEATH_EFFECT_APPLY, EffectOnOthersDeath},
};
} // namespace

namespace BattleSentencePassive
{
void OnHpChange(Fighter& fighter)
{
    // A sentence inside the hit that led here may have killed it.
    if (fighter.IsDead())
        return;
    for (PassiveData& passive : fighter.Passives)
        kOnHpChange.Run(passive.Sentence, {fighter, passive.Data});
}

void OnDead(const FighterRef& attacker, Fighter& dying, DamageInfo&)
{
    // The fighter's own passives come first, so one that revives itself is no longer open to a
    // revival by a witness, who then keeps that use.
    for (PassiveData& passive : dying.Passives)
        kOnOwnDeath.Run(passive.Sentence, {dying, dying, attacker, passive.Data});

    for (const FighterRef& witness : dying.CurrentBattleGroup->AllFighters())
    {
        // The list can hold empty entries and fighters who now belong to another battle group, and
        // neither counts as a witness. The dying fighter is left out because its own passives have
        // just run.
        if (!witness || witness == &dying || !witness->IsPlayerTargetable() ||
            witness->CurrentBattleGroup != dying.CurrentBattleGroup)
            continue;
        for (PassiveData& passive : witness->Passives)
            kOnOthersDeath.Run(passive.Sentence, {*witness, dying, attacker, passive.Data});
    }
}
} // namespace BattleSentencePassive
