#pragma once

#include "battle/rules/BattleSentenceData.h"
#include "core/containers/DuplicateSortedList.h"
#include "engine/runtime/OrderedMap.h"

class BattleControllerBase;
struct DamageInfo;

enum class BattleEffectRemoveReason
{
    Skill,
    Timeout,
    EndBattle,
    Override,
    Self
};

// The buffs and debuffs that run on one fighter, in battle time. Hooks may change the list while it calls them.
class BattleEffectList
{
public:
    // One application of an effect. It stays intact while a hook of its runs, even one that removes it.
    struct RunningBattleEffect
    {
        int UniqueId = 0;
        Shared<ProtoData::BattleEffectProto> Proto;
        int CasterBattleID = 0;
        BattleTargetCode CasterTargetCode{};
        Shared<ProtoData::SkillProto> CasterDefaultSkill;
        BattleSentenceData Data0, Data1, Data2;
        // Set by its sentences: the next application of its priority group renews it instead of replacing it.
        bool IsOverride = false;
        // It has all its stacks, so a renewal is not announced.
        bool OverrideMax = false;
        // It has been renewed, so an announcement is not its first.
        bool IsRenewed = false;
        // Of the last application; 0 or less means until removed.
        float Duration = 0;

        BattleSentenceData& GetData(int index) { return index == 0 ? Data0 : index == 1 ? Data1 : Data2; }
    };

    explicit BattleEffectList(BattleControllerBase& owner) : mController(owner) {}

    // The effect groups that the owner is immune to.
    OrderedSet<int> ResistGroupIDs;

    int Count() const { return static_cast<int>(mRunning.size()); }
    // In order of application.
    const Shared<RunningBattleEffect>& GetEffect(int index) const { return mRunning.at(index); }
    bool IsRunning(int uniqueId) const { return Find(uniqueId) != nullptr; }
    bool HasGroup(int groupId) const;
    bool HasEffect(int effectProtoId) const;

    // True when it took hold, as a new effect or as a renewal.
    bool AddEffect(const Shared<ProtoData::BattleEffectProto>& proto, BattleControllerBase& caster, float duration);
    // False when the effect no longer runs, or when the tick would not lie in the future.
    bool AddTick(int uniqueId, int sentenceIndex, float tickTime);
    // Fires the ticks that are due, then ends the effects that are.
    void Update(float time);
    void InvokeOnGetHitEffect(DamageInfo& damage);

    void RemoveEffect(const ProtoData::BattleEffectProto& proto, BattleEffectRemoveReason reason);
    // The oldest `count` of the group, and at least one.
    void RemoveEffect(int groupId, int count, BattleEffectRemoveReason reason);
    void RemoveEffectWithUniqueID(int uniqueId, BattleEffectRemoveReason reason);
    // Removes the timed effects only.
    void Clear();
    void RemoveAll();

    // Appends the unique ids of the timed effects, earliest end first.
    void WriteToList(std::vector<int>& destination) const;

private:
    struct TickInfo
    {
        int UniqueID;
        int SentenceIndex;
    };

    Shared<RunningBattleEffect> Find(int uniqueId) const;
    Shared<RunningBattleEffect> FindRival(const ProtoData::BattleEffectProto& proto) const;
    bool TakesHold(const Shared<ProtoData::BattleEffectProto>& proto, BattleControllerBase& caster, float& duration);
    void Begin(const Shared<ProtoData::BattleEffectProto>& proto, BattleControllerBase& caster, float duration);
    void Renew(RunningBattleEffect& effect, float duration);
    void ScheduleEnd(RunningBattleEffect& effect, float duration);
    void CancelEnd(int uniqueId);

    BattleControllerBase& mController;
    std::vector<Shared<RunningBattleEffect>> mRunning;
    // The unique ids of the timed effects, by their end.
    DuplicateSortedList<float, int> mRunningBuffs;
    DuplicateSortedList<float, TickInfo> mScheduledTicks;
    float mTime = 0;
    int mUniqueID = 0;
};

// How an effect list reports to its owner.
class IBattleEffectEventReceiver
{
public:
    virtual void OnBattleEffectAdded(BattleEffectList::RunningBattleEffect& effect) = 0;
    virtual void OnBattleEffectRemoved(BattleEffectList::RunningBattleEffect& effect,
                                       BattleEffectRemoveReason reason) = 0;
    virtual void OnBattleEffectResisted(const Shared<ProtoData::BattleEffectProto>& proto) = 0;
    virtual void OnBattleEffectTick(BattleEffectList::RunningBattleEffect& effect, int sentenceIndex) = 0;

protected:
    ~IBattleEffectEventReceiver() = default;
};
