#pragma once

#include "battle/fighters/DamageInfo.h"
#include "battle/rules/BattleEffectList.h"
#include "battle/rules/BattleTargetCondition.h"
#include "battle/rules/CooldownList.h"
#include "core/stats/StatusHelper.h"
#include "engine/runtime/Event.h"
#include "engine/scene/Object.h"

#include <array>

class BattleActor;
class BattleActor_TD;
class FighterBody;
class BattleGroup;
class RandomGenerator;

namespace PlayableAnimation
{
struct PlayableAnimationEvent;
struct ProjectileEventData;
} // namespace PlayableAnimation

// A fighter: it holds the rules and drives a body, which moves, animates and calls back when its clips strike.
class BattleControllerBase : public Component, public IBattleEffectEventReceiver
{
public:
    using AnimationEventInfo = PlayableAnimation::AnimationEventInfo;
    using EventInvokeType = PlayableAnimation::EventInvokeType;
    using SkillRow = Shared<ProtoData::SkillProto>;
    using EffectRow = Shared<ProtoData::BattleEffectProto>;
    using RunningBattleEffect = BattleEffectList::RunningBattleEffect;

    enum class SpecialStatus
    {
        SkillBlocked,
        TeamReversed,
        Taunted,
        Stunned,
        Fleed,
        Hidden,
        Polymorphed
    };

    // A hit that waits for its projectile to arrive.
    struct PendingProjectile
    {
        DamageInfo::Type AttackType = DamageInfo::Type::Projectile;
        AnimationEventInfo EventInfo;
        EventInvokeType InvokeType{};
        SkillRow Skill;
        // Set only for a hop of a chained projectile.
        FighterRef Owner;
        FighterRef Target;
        // When not empty, all of these are hit instead of the target.
        FighterList TargetList;
        Shared<FighterList> ChainTargetList;
        Vec3 Position{0};
        bool IsArea = false;
        int Count = 0;
    };

    struct DeadEventArgs
    {
        bool IsDead = false;
    };
    struct NextSkillEventArgs
    {
        SkillRow nextSkill;
    };
    struct OnHitEventArgs
    {
    };

    // Per side.
    static constexpr int kMaxSummonMonster = 10;
    static constexpr float kHealRecoveryDelay = 20;

    int Level = 0;
    Enumerations::ElementalType Elemental{};
    Enumerations::CharacterType CharacterType{};
    BattleTargetCode TargetCode{};
    bool IsDuo = false;
    // A defended object takes no actions.
    bool IsDefenceObj = false;
    float CurrentHp = 0;
    float MaxHp = 0;
    StatMap mStats;
    // The base stats with the properties applied; every formula reads these.
    StatMap mFinalStat;
    PropertyMap mProperties;
    // How many causes force each stat to zero.
    OrderedMap<Enumerations::SoulStatusType, int> mZeroedDictionary;

    // Null before it joins a battle and after that battle is gone.
    BattleGroup* CurrentBattleGroup = nullptr;
    // Its battle's generator, which every chance of its rules draws from; it must have joined one.
    RandomGenerator& Draws() const;
    // Its battle's rule set: the world's, rather than the original one.
    bool UsesWorldRules() const;
    int BattleID = 0;
    // The side it fights for, which flips while it is team-reversed.
    bool IsPlayer = false;
    bool IsInBattle = false;
    bool IsWaitRevive = false;
    // The summoner's battle id, or 0.
    int mSummonerID = 0;

    // The cooldown of the first one paces them all.
    std::vector<SkillRow> DefaultSkills;
    std::vector<SkillRow> Skills;
    // By active skill id.
    OrderedMap<int, std::vector<SkillData>> SkillDatas;
    std::vector<PassiveData> Passives;
    SkillRow NextSkill;
    float DefaultMoveSpeed = 0;
    // Seconds between default attacks at attack speed 1.
    float DefaultCoolDown = 0;
    float DefaultAttackRange = 0;
    CooldownList Cooldowns;
    BattleEffectList BattleEffects{*this};
    // By the time of arrival on the battle's clock.
    DuplicateSortedList<float, PendingProjectile> Projectiles;
    // The first hit of the attack under way, whose rolls the later hits may share.
    std::optional<DamageInfo> CurrentDamage;

    FighterRef NextTargetController;
    FighterRef LastAttackController;
    FighterRef LastHitController;
    bool HasPriorityTarget = false;
    BattleTargetCode CurrentTargetCode{};
    BattleTargetCondition CurrentTargetCondition{};

    // It joined a battle, or revived.
    Event<BattleControllerBase&> OnStarted;
    Event<BattleControllerBase&, const DamageResult&> OnHit;
    Event<BattleControllerBase&, const EffectRow&> OnEffectAdd;
    Event<BattleControllerBase&, const EffectRow&> OnEffectRemove;
    Event<BattleControllerBase&, const EffectRow&> OnEffectResist;
    // It left the battle dead.
    Event<BattleControllerBase&> OnDead;

    // `Args` is one of the three records above.
    template <class Args, class Listener, class Handler>
    SubscriptionId AddListener(Listener* listener, Handler handler)
    {
        return std::get<Event<const Args&>>(mNotifications).Subscribe(listener, std::move(handler));
    }
    template <class Args>
    void RemoveListener(const Entity* listener)
    {
        std::get<Event<const Args&>>(mNotifications).Unsubscribe(listener);
    }

    // Life in a battle.
    // The body as the rules drive it.
    const Ref<FighterBody>& Body() const { return mActor; }
    // The body as the view draws it; the view defines these.
    Ref<BattleActor> GetActor() const;
    Ref<BattleActor_TD> GetActorTD() const;
    bool IsTDMode() const { return mIsTDMode; }
    void SetActor(Ref<FighterBody> actor);
    // Replaces its body component by a tower-defence one.
    void SetActorTD();
    virtual void ActorSetup(float attackRange, float attackDelay, float moveSpeed);
    void SetMoveSpeed(float speed);
    void FollowActor(bool follow) { mFollowActor = follow; }
    void SetBattleID(int id) { BattleID = id; }
    virtual void SetBattleGroup(BattleGroup& group, bool isPlayer);
    virtual bool IsReadyForBattle() const;
    virtual void OnStartBattle(int wave);
    virtual void OnEndBattle(int wave);
    virtual void OnIntroduceEvent() {}
    void StopBattle();

    // The side that lists it, whatever effects it is under.
    bool IsPlayerWithoutTeamReverse() const { return IsPlayer != HaveStatus(SpecialStatus::TeamReversed); }
    bool IsSummoned() const { return mSummonerID != 0; }
    bool IsPlayerTargetable() const { return !mIsDead && !IsSummoned(); }
    bool IsFighting() const { return IsInBattle && !mIsDead; }
    bool IsLeader() const;
    // No rule lets a fighter avoid its hit reaction.
    bool IsAvoid() const { return false; }
    float CurrentHPRate() const { return CurrentHp / MaxHp; }
    Vec3 Position() const { return Owner().Position(); }
    std::optional<Vec3> TargetPosition() const;
    float Radius() const;
    const SkillRow& LastSkill() const { return mLastSkill; }

    // Targets and the choice of skills.
    FighterRef TargetController() const;
    virtual void SetNextTarget(FighterRef target) { NextTargetController = std::move(target); }
    virtual void SetTarget(FighterRef target) { SetTargetInternal(target); }
    void SetTargetInternal(const FighterRef& target);
    virtual FighterRef FindNextTarget();
    virtual FighterRef FindNearbyTarget();
    bool IsNearbyTarget() const;
    // The target that a skill should use under that rule.
    FighterRef ApplyPriorityTarget(BattleTargetCode code, BattleTargetCondition condition, FighterRef target);
    virtual void OnChagneTargetActor(FighterBody& previous, FighterBody& current);
    virtual void OnCharacterRemove(BattleControllerBase& removed, bool isAlly);
    void SetNextSkill(SkillRow skill, bool isAutoUse = false);
    virtual bool CanUseSkillGlobal() const { return true; }
    virtual void UseSkillGlobal() {}

    // Stats.
    virtual bool TryGetProperty(Enumerations::ItemPropertyType type, float& value) const;
    float PropertyOr(Enumerations::ItemPropertyType type, float fallback = 0) const;
    void AdjustProperties(Enumerations::ItemPropertyType property, float value);
    void RefreshSoulStat(Enumerations::SoulStatusType stat);
    float GetFinalStat(Enumerations::SoulStatusType stat) const;
    // The larger of its two attacks.
    float GetFinalATK() const;
    void ApplyItemEventStatus(const ProtoData::EventStat& bonus);
    void ApplyPvPStatus();
    void BuildFinalStats();

    // Damage. Without a skill it is the first default attack's; without a position, the fighter's.
    DamageInfo CreateDamage(DamageInfo::Type type, const SkillRow& skill = nullptr,
                            std::optional<AnimationEventInfo> eventInfo = {}, std::optional<Vec3> position = {}) const;
    DamageInfo CreateDamage(DamageInfo::Type type, float initialAmount) const;
    // In the name of the effect's caster.
    DamageInfo CreateDamage(DamageInfo::Type type, const RunningBattleEffect& effect, float initialAmount) const;
    DamageInfo CreateDamage(DamageInfo::Type type, int battleId, BattleTargetCode code, int count,
                            const SkillRow& skill, std::optional<AnimationEventInfo> eventInfo,
                            std::optional<Vec3> position) const;
    // From the same source, with no amount and no outcome.
    static DamageInfo CreateDamage(const DamageInfo& source);
    virtual void CalculateAttackDamage(DamageInfo& damage, BattleControllerBase& target);
    float GetStatMultiplierValue(Enumerations::SkillMultiplierType multiplier, float value,
                                 const BattleControllerBase& target) const;
    float GetElementalMultiplier(BattleTargetCode attacker, BattleTargetCode defender) const;
    void CalculateReceiveDamage(DamageInfo& damage, BattleTargetCode attackerCode);
    float GetDamageMultiplier() const;
    // Deaths, revivals and the end of the battle can all happen inside this call.
    virtual void OnDamageTaken(DamageInfo& damage);
    bool TryCalculateApplyEffect(const BattleControllerBase& caster, const ProtoData::BattleEffectProto& proto) const;

    // Statuses count their causes. These two return true when the status starts, or ends.
    bool ApplyStatus(SpecialStatus status);
    bool RemoveStatus(SpecialStatus status);
    bool HaveStatus(SpecialStatus status) const { return mSpecialStatus[static_cast<size_t>(status)] > 0; }
    // Every call changes its side.
    void SetCrazyInternal(bool crazy);
    void SetStunInternal(bool stun);
    void SetFleeInternal(Vec3 direction);
    void RemoveFleeInternal();
    void SetHideInternal(bool hide);
    void ApplyKnockback(Vec3 direction);
    // No rule makes a fighter invincible here; effects void damage themselves.
    bool ApplyInvincible(DamageInfo&) const { return false; }
    virtual void SetDestination(Vec3 position);
    void SetDestinationWithTeleport(Vec3 position);

    // Borrows a body; a tower-defence path waits meanwhile. A `fixedSkill` from 1 up forces that default attack.
    void SetPolymorph(Ref<FighterBody> actor, float polymorphTime, int fixedSkill);
    void OnPolymorphEnd();
    bool IsPolymorphed() const { return mPolymorphLifeTime > 0; }
    // Until the polymorph ends.
    void ChangeDefaultSkills(const std::vector<int>& skillIds);

    // Death and summons.
    bool IsDead() const { return mIsDead; }
    void SetIsDead(bool dead);
    // Does nothing when the fighter has already fallen.
    virtual void Dead();
    void ForceDead() { Dead(); }
    virtual void ClearAllDamageAndBuff();
    // Brings it back after `wait` seconds, even if it has faded. False when it is alive or about to revive anyway.
    bool Revive(float hp, Vec3 position, Quat rotation, float wait);
    virtual void OnSummon(const std::vector<Ref<Object>>& points, int targetCount);
    void OnSummonedMonsterDead(BattleControllerBase& summoned);

    // What the body's animation events call.
    virtual void OnAttack(BattleControllerBase& target, AnimationEventInfo eventInfo, EventInvokeType invokeType,
                          Vec3 position, bool isArea);
    virtual void OnSkillSelf(AnimationEventInfo eventInfo);
    virtual void ShowProjectile(const PlayableAnimation::ProjectileEventData& eventData, AnimationEventInfo eventInfo,
                                BattleControllerBase& target, float timeTake);
    virtual void OnProjectile(BattleControllerBase& target, float takeTime, AnimationEventInfo eventInfo,
                              EventInvokeType invokeType, Vec3 position, bool isArea, const FighterList& targetList);
    // Queues a hop of `owner`'s projectile on the fighter that it leaves from.
    virtual void OnProjectileChain(BattleControllerBase& owner, BattleControllerBase& target, float takeTime,
                                   AnimationEventInfo eventInfo, EventInvokeType invokeType, Vec3 position, bool isArea,
                                   const SkillRow& skill, int count, Shared<FighterList> targetList);
    virtual void OnProjectileExecute(const PendingProjectile& projectile);
    int GetLastSkillMaxTargetCount();

    void OnBattleEffectAdded(RunningBattleEffect& effect) override;
    void OnBattleEffectRemoved(RunningBattleEffect& effect, BattleEffectRemoveReason reason) override;
    void OnBattleEffectResisted(const EffectRow& proto) override;
    void OnBattleEffectTick(RunningBattleEffect& effect, int sentenceIndex) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDestroy() override;

    // Restores its own range, pace and speed when it has its own body back.
    virtual void ReturnActor() {}
    // In its new battle, just before the battle counts it in.
    virtual void OnJoining() {}
    // What it will really use when it is told to use that skill next.
    virtual SkillRow ResolveNextSkill(SkillRow chosen) { return chosen; }
    virtual void OnNextSkillChanged() {}
    virtual void OnActiveSkillUsed(const ProtoData::SkillProto& skill) {}
    virtual void OnHpLost(float amount) {}
    // The last step of dying.
    virtual void OnFallen() {}
    virtual void OnFadedOut() {}

    // Lies for a while, dissolves, then calls `OnFadedOut`, unless a revival comes first.
    void StartFadeOut();
    // Drops all that an earlier life left on a fighter that is used again.
    void ForgetPastLife();
    void AddPassives(const std::vector<ProtoData::BattleSentence>& sentences, bool isLeaderPassive);
    // Stands as something to protect, with no class, element or properties.
    void BecomeDefenceObj(StatMap stats, float maxHp, bool isDefenceObj);
    // Skips empty slots; any other id must be in the skill table.
    void SetDefaultSkills(const std::vector<int>& skillIds);
    void ChooseLastReadySkill(bool isAutoUse);

    // Its hit points drain to nothing over this many seconds; 0 means never.
    float mSummonLifeTime = 0;

private:
    static constexpr size_t kStatusCount = static_cast<size_t>(SpecialStatus::Polymorphed) + 1;

    void OnChangeBattleState(bool isInBattle);
    void BindActor(Ref<FighterBody> actor);
    void ReleaseEndedStatuses();

    void AdvanceTimers(float delta);
    void Act();
    void KeepTarget();
    // Lets its passives choose, and takes the candidate only if it has no target then.
    bool ProposeTarget(const FighterRef& candidate);
    void Aim();
    bool IsNextSkillReady() const;
    void UseNextSkill();
    void TryDefaultAttack();
    void RecordSkill(const ProtoData::SkillProto& skill, bool isDefaultAttack, float cooldown, float speed) const;
    void ResetDefaultCooldown();
    SkillRow FirstDefaultSkill() const { return DefaultSkills.empty() ? nullptr : DefaultSkills.front(); }
    void RefreshApproachRange(const SkillRow& skill);

    float FinalStat(Enumerations::SoulStatusType stat) const { return mFinalStat.at(stat); }
    bool RollOnce(bool alreadySet, float chance) const;
    void AddOffence(DamageInfo& damage, const BattleControllerBase& target) const;
    float GetAttackBonusFactor(const DamageInfo& damage, const BattleControllerBase& target) const;
    // True when that is the end of the damage.
    bool TryEvade(DamageInfo& damage) const;
    void ApplyResistances(DamageInfo& damage, BattleTargetCode attackerCode) const;
    void ApplyDefence(DamageInfo& damage) const;
    FighterRef AttackerOf(const DamageInfo& damage) const;
    void PayBackAttacker(const DamageInfo& damage, float incomingAmount);
    void TakeHarm(DamageInfo& damage, const FighterRef& attacker);
    void TakeHeal(const DamageInfo& damage, const FighterRef& healer);
    void ShowHit(const DamageInfo& damage, const BattleControllerBase& attacker, bool showGetHit);
    void ReportHit(const DamageInfo& damage);
    void DieOf(DamageInfo& damage, const FighterRef& attacker);

    void Strike(DamageInfo damage, EventInvokeType invokeType, BattleControllerBase& target,
                BattleControllerBase& dealer);
    FighterRef RunSkillSentences(SkillRow skill, BattleControllerBase& target, Vec3 position = Vec3(0));
    // Which hit of its animation the damage is, counted from 1.
    std::optional<int> HitNumberOf(const DamageInfo& damage) const;
    void AnnounceHit(const FighterRef& hit, AnimationEventInfo eventInfo);
    void ExecuteDueProjectiles();

    Routine CoRevive(float hp, Vec3 position, Quat rotation, float wait);
    Routine CoWaitAndFadeOut();
    void CancelFadeOut();
    void Summon(const ProtoData::BattleSentence& sentence, const std::vector<Ref<Object>>& points);
    void PullTargets(const std::vector<Ref<Object>>& points, int targetCount);

    Ref<FighterBody> mActor;
    // The body on its own object, readable for as long as the fighter is.
    Shared<FighterBody> mOwnActor;
    bool mIsTDMode = false;
    bool mFollowActor = false;
    bool mIsDead = false;
    // `Dead` has run. The death hooks see a fighter that is dead but has not fallen yet.
    bool mHasFallen = false;
    RoutineHandle mFadeOut;
    SkillRow mLastSkill;
    FighterList mSummonedList;
    std::array<int, kStatusCount> mSpecialStatus{};
    int mReflectionDepth = 0;

    float mPolymorphLifeTime = 0;
    int mFixedSkill = -1;
    std::vector<SkillRow> mSwitchDefaultSkills;

    float mHealRecoveryTime = 0;
    DamageInfo mHealDamage;

    std::tuple<Event<const DeadEventArgs&>, Event<const NextSkillEventArgs&>, Event<const OnHitEventArgs&>>
        mNotifications;
};
