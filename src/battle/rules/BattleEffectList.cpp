/*
 * Keeps the battle effects that run on one controller and drives their ticks and ends by time.
 * `AddEffect` lets resistances and passives decide, settles the contest with a running effect of
 * the same priority group, and then renews that effect or begins a new one. `mRunning` holds the
 * effects, while `mRunningBuffs` and `mScheduledTicks` order their ids by due time for `Update`.
 * Removals go through `RemoveEffectWithUniqueID`, which keeps the effects and their end times in
 * step. Time stands still between calls of `Update`, so new due times count from the latest one.
 */
#include "battle/rules/BattleEffectList.h"

#include "battle/fighters/BattleControllerBase.h"
#include "battle/model/Recording.h"
#include "battle/sentences/BattleSentenceEffect.h"
#include "battle/sentences/BattleSentencePassive.h"
#include "core/log/Debug.h"
#include "engine/runtime/Format.h"

using ProtoData::BattleEffectProto;
using Running = Shared<BattleEffectList::RunningBattleEffect>;

namespace
{
bool IsOfGroup(const Running& effect, int groupId)
{
    return std::ranges::count(effect->Proto->GroupIDList, groupId) > 0;
}
} // namespace

bool BattleEffectList::HasGroup(int groupId) const
{
    return std::ranges::any_of(mRunning, [&](const Running& effect) { return IsOfGroup(effect, groupId); });
}

bool BattleEffectList::HasEffect(int effectProtoId) const
{
    return std::ranges::any_of(mRunning, [&](const Running& effect) { return effect->Proto->ID == effectProtoId; });
}

bool BattleEffectList::AddEffect(const Shared<BattleEffectProto>& proto, BattleControllerBase& caster, float duration)
{
    // `duration` is passed by reference and may come back changed; the rest of the method works
    // with the new value.
    if (!TakesHold(proto, caster, duration))
    {
        mController.OnBattleEffectResisted(proto);
        return false;
    }
    // Comes before the contest below, so passives hear of success even for an effect that then
    // gives way to a stronger rival.
    BattleSentencePassive::OnEffectApplySuccessOwner(mController, proto);

    const Running rival = FindRival(*proto);
    // Only a strictly higher priority keeps the new effect out: against a running 5, a 4 fails,
    // while another 5 renews or replaces it.
    if (rival && rival->Proto->Priority > proto->Priority)
        return false;
    if (rival && rival->IsOverride)
    {
        // The running effect stays, with its own proto, id and caster; from the new one it takes
        // only the duration.
        Renew(*rival, duration);
        return true;
    }
    if (rival)
        RemoveEffectWithUniqueID(rival->UniqueId, BattleEffectRemoveReason::Override);
    Begin(proto, caster, duration);
    return true;
}

bool BattleEffectList::TakesHold(const Shared<BattleEffectProto>& proto, BattleControllerBase& caster, float& duration)
{
    // One resisted group is enough, and no passive or sentence is asked then.
    if (std::ranges::any_of(proto->GroupIDList, [&](int group) { return ResistGroupIDs.contains(group); }))
        return false;

    bool success = true;
    BattleSentencePassive::OnEffectApplyCaster(caster, proto, success, duration);
    BattleSentencePassive::OnEffectApplyOwner(mController, proto, success, duration);
    // Walks a copy, so that the loop stays valid if a sentence adds or removes effects.
    for (const Running& effect : std::vector(mRunning))
        BattleSentenceEffect::OnEffectApply(mController, *effect, proto, success, duration);
    // The controller's own calculation is reached only if nothing before it has refused the
    // effect.
    return success && mController.TryCalculateApplyEffect(caster, *proto);
}

Running BattleEffectList::FindRival(const BattleEffectProto& proto) const
{
    // Group 0 stands for no group, so such effects run beside each other without contest.
    if (proto.PriorityGroup == 0)
        return nullptr;
    const auto rival = std::ranges::find(mRunning, proto.PriorityGroup,
                                         [](const Running& effect) { return effect->Proto->PriorityGroup; });
    return rival != mRunning.end() ? *rival : nullptr;
}

void BattleEffectList::Begin(const Shared<BattleEffectProto>& proto, BattleControllerBase& caster, float duration)
{
    const Running effect = MakeShared<RunningBattleEffect>(RunningBattleEffect{.UniqueId = ++mUniqueID,
                                                                               .Proto = proto,
                                                                               .CasterBattleID = caster.BattleID,
                                                                               .CasterTargetCode = caster.TargetCode});
    if (!caster.DefaultSkills.empty())
        effect->CasterDefaultSkill = caster.DefaultSkills.front();
    // The effect is listed and its end scheduled before the controller hears of it, so a callback
    // that calls `AddTick` with its id can find it.
    mRunning.push_back(effect);
    ScheduleEnd(*effect, duration);
    mController.OnBattleEffectAdded(*effect);
}

void BattleEffectList::Renew(RunningBattleEffect& effect, float duration)
{
    effect.IsRenewed = true;
    // The old end has to go first, or it would still cut the effect short: 10 seconds begun at 0
    // and renewed at 8 must end at 18, not at 10.
    CancelEnd(effect.UniqueId);
    ScheduleEnd(effect, duration);
    if (!effect.OverrideMax)
        mController.OnBattleEffectAdded(effect);
}

void BattleEffectList::ScheduleEnd(RunningBattleEffect& effect, float duration)
{
    // A duration of 0 or less gets no end time; the effect then runs until something removes it.
    if (duration > 0)
        mRunningBuffs.Add(mTime + duration, effect.UniqueId);
    effect.Duration = duration;
}

void BattleEffectList::CancelEnd(int uniqueId)
{
    // Effects without an end time have no entry, and the index is negative for them.
    if (const int index = mRunningBuffs.IndexOfValue(uniqueId); index >= 0)
        mRunningBuffs.RemoveAt(index);
}

bool BattleEffectList::AddTick(int uniqueId, int sentenceIndex, float tickTime)
{
    const Running effect = Find(uniqueId);
    if (!effect)
        return false;

    // Each tick schedules the next, so one that is due at once would never let `Update` end.
    const float dueTime = mTime + tickTime;
    // Written as a negation so that NaN is refused too. It compares the sums because a tiny
    // interval can vanish in rounding: 1000 + 0.00001 is still 1000 as a float.
    if (!(dueTime > mTime))
    {
        Debug::LogError(Format("The tick interval of battle effect {0} is not above 0", effect->Proto->ID));
        return false;
    }
    mScheduledTicks.Add(dueTime, {uniqueId, sentenceIndex});
    return true;
}

void BattleEffectList::Update(float time)
{
    mTime = time;
    while (mScheduledTicks.Count() > 0 && mScheduledTicks.Keys().front() <= time)
    {
        const TickInfo tick = mScheduledTicks.Values().front();
        // Taken out before the call, which may schedule the next tick and so change the front.
        // That tick counts from `time`: one due at 1 but handled at 1.03, with an interval of 1,
        // is followed by one at 2.03.
        mScheduledTicks.RemoveAt(0);
        // Removing an effect leaves its ticks scheduled; they are dropped here when they fall due.
        if (const Running effect = Find(tick.UniqueID))
            mController.OnBattleEffectTick(*effect, tick.SentenceIndex);
    }
    // Ends come after ticks, so an effect of 3 seconds still gets a tick that is due at 3. The
    // loop advances because a removal also deletes the end time, which requires that every entry
    // belongs to a running effect.
    while (mRunningBuffs.Count() > 0 && mRunningBuffs.Keys().front() <= time)
        RemoveEffectWithUniqueID(mRunningBuffs.Values().front(), BattleEffectRemoveReason::Timeout);
}

void BattleEffectList::InvokeOnGetHitEffect(DamageInfo& damage)
{
    for (const Running& effect : std::vector(mRunning))
    {
        // An effect in the copy may have been removed by the reaction of an earlier one, and must
        // not react any more.
        if (IsRunning(effect->UniqueId) && BattleSentenceEffect::OnGetHit(mController, *effect, damage))
            RemoveEffectWithUniqueID(effect->UniqueId, BattleEffectRemoveReason::Self);
    }
}

void BattleEffectList::RemoveEffect(const BattleEffectProto& proto, BattleEffectRemoveReason reason)
{
    for (const Running& effect : std::vector(mRunning))
    {
        if (effect->Proto->ID == proto.ID)
            RemoveEffectWithUniqueID(effect->UniqueId, reason);
    }
}

void BattleEffectList::RemoveEffect(int groupId, int count, BattleEffectRemoveReason reason)
{
    int removed = 0;
    for (const Running& effect : std::vector(mRunning))
    {
        if (!IsOfGroup(effect, groupId))
            continue;
        RemoveEffectWithUniqueID(effect->UniqueId, reason);
        // Counted after the removal, so a count of 0 or less still removes one match. The oldest
        // go first, as new effects join at the end of the list.
        if (++removed >= count)
            return;
    }
}

void BattleEffectList::RemoveEffectWithUniqueID(int uniqueId, BattleEffectRemoveReason reason)
{
    // This pointer keeps the effect alive for the calls after it has left the list. An id that is
    // no longer running is ignored, so removing twice does no harm.
    const Running effect = Find(uniqueId);
    if (!effect)
        return;
    // Done before the controller is told, so that its callback no longer finds the effect among
    // the running ones.
    std::erase(mRunning, effect);
    CancelEnd(uniqueId);
    mController.OnBattleEffectRemoved(*effect, reason);
    // The owner has recorded it too: recordings hold every removal twice.
    Recording::Write(mController.CurrentBattleGroup,
                     BattleEffectMessage{mController.BattleID, effect->Proto->ID, BattleEffectMessage::Type::Removed});
}

void BattleEffectList::Clear()
{
    // Reaches only effects with an end time; lasting ones stay until `RemoveAll` or a removal of
    // their own.
    while (mRunningBuffs.Count() > 0)
        RemoveEffectWithUniqueID(mRunningBuffs.Values().front(), BattleEffectRemoveReason::EndBattle);
}

void BattleEffectList::RemoveAll()
{
    // Looks at the list anew each round instead of walking a copy, so effects added by a removal's
    // callback go too.
    while (!mRunning.empty())
        RemoveEffectWithUniqueID(mRunning.front()->UniqueId, BattleEffectRemoveReason::EndBattle);
}

void BattleEffectList::WriteToList(std::vector<int>& destination) const
{
    // Appends unique ids in the order in which the effects will end; those without an end time are
    // not among them.
    destination.insert(destination.end(), mRunningBuffs.Values().begin(), mRunningBuffs.Values().end());
}

Running BattleEffectList::Find(int uniqueId) const
{
    const auto found = std::ranges::find(mRunning, uniqueId, [](const Running& effect) { return effect->UniqueId; });
    return found != mRunning.end() ? *found : nullptr;
}
