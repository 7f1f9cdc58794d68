#pragma once

#include "battle/fighters/FighterRef.h"
#include "battle/model/StageBound.h"
#include "battle/rules/BattleTargetCondition.h"
#include "core/data/enums/BattleEnums.h"
#include "core/data/enums/ContentEnums.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/OrderedMap.h"
#include "engine/runtime/Random.h"

class BaseStream;
class CharacterDefence;
class FighterBody;
class RemoteController;
class SoulController;
class TowerDefence;
struct BattleEndMessage;
struct BattleGroupAddMessage;
struct BattleSettingMessage;
struct BattleStartMessage;
struct SpawnMessage;

// How a component follows a battle.
class IBattleGroupReceiver
{
public:
    virtual ~IBattleGroupReceiver() = default;

    virtual void OnControllerAdd(BattleControllerBase& fighter, bool isPlayer) = 0;
    virtual void OnControllerRemove(BattleControllerBase& fighter, bool isPlayer) = 0;
    virtual void OnBattleStart(int wave) = 0;
    virtual void OnBattleEnd(int wave) = 0;
};

// One battle: its two sides, its clock, its tallies and the rule that ends a wave. Make it with `MakeShared`.
class BattleGroup : public std::enable_shared_from_this<BattleGroup>
{
public:
    // What the rules of its fighters and sentences take from the game around them, which they ask the battle for, so
    // that they read no global.
    struct RuleSettings
    {
        // The game data's world rule set, rather than the original one.
        bool WorldRules = false;
        // Whether a direct hit grows by up to a twentieth at random; a developer's setting on the device stops it.
        bool SpreadsDamage = true;
        // The first arena lesson's battle, which the player is meant to win.
        bool IsArenaLesson = false;
    };

    // What a battle is made with. A battle is a function of these, its fighters and the game's tables: the flows take
    // them from the game (`GameBattleInputs`), and a test or a program of the rules alone gives its own.
    struct Inputs
    {
        RuleSettings Rules;
        // Every draw of the battle comes from a generator of its own, seeded with this.
        uint64_t Seed = 0;
        float DamageMultiplier = 1;
    };

    // One side. Fighters leave and join inside hits, so walk a copy of a list when the loop can hurt anyone.
    class Group
    {
    public:
        Group(BattleGroup& battle, bool isPlayer) : IsPlayerFlag(isPlayer), ParentBattleGroup(battle) {}

        const bool IsPlayerFlag;
        BattleGroup& ParentBattleGroup;
        float CurrentGlobalCooldown = 0;
        Ref<SoulController> LeaderSoulController;
        // The marks of sentences that act once for the whole side.
        OrderedMap<BattleSentenceType, int> TeamSentenceData;
        // Every soul that joined, the dead included.
        std::vector<Ref<SoulController>> SoulControllers;
        std::vector<Ref<RemoteController>> RemoteSoulControllers;
        // Those who take part now.
        FighterList Controllers;
        // Those who have joined but are not ready yet.
        FighterList DelayedControllers;
        int SummonedCount = 0;
        // Whether running out of fighters ends the wave.
        bool CanBeEnded = true;

        void AddController(BattleControllerBase& fighter);
        void RemoveController(BattleControllerBase& fighter);
        bool Lists(const BattleControllerBase& fighter) const;
        bool HasRemainder() const { return !Controllers.empty() || !DelayedControllers.empty(); }
        // Its defended object is gone or down.
        bool IsGameEndDefence() const;
        bool CanUseSkill() const { return CurrentGlobalCooldown <= 0; }
        void UseGlobalSkill() { CurrentGlobalCooldown = ParentBattleGroup.GlobalCooldown(); }
        void ReduceCooldown(float seconds) { CurrentGlobalCooldown = std::max(0.f, CurrentGlobalCooldown - seconds); }
        float LeaderMaxHp() const;
    };

    explicit BattleGroup(const Inputs& inputs);
    // With the default inputs.
    explicit BattleGroup(float damageMultiplier = 1) : BattleGroup(Inputs{.DamageMultiplier = damageMultiplier}) {}
    BattleGroup(const BattleGroup&) = delete;
    BattleGroup& operator=(const BattleGroup&) = delete;
    ~BattleGroup();

    StageBound Bound;
    Enumerations::SubStageType subStageType{};
    // In tower defence an empty side does not end the wave.
    bool IsTDMode = false;
    // It is played back from a recording, perhaps with the sides swapped.
    bool IsRemote = false;
    bool ReversePosition = false;
    // Null unless the battle is recorded.
    Shared<BaseStream> Stream;
    std::vector<Ref<IBattleGroupReceiver>> Listeners;
    // Lists a fighter once for each time it joined.
    Group TotalGroup{*this, true};
    // Runs only during waves.
    float BattleTime = 0;
    // Runs from the group's making, between waves too: projectiles and a monster's loyalty keep to it, as the game's
    // own clock grows coarse the longer the game runs, and a seeded battle must not depend on when it is fought.
    float Clock = 0;
    int CurrentWave = 0;
    bool ForceEnded = false;
    // A test, or the developer's setting changed during the battle, may change them as it runs.
    RuleSettings Rules;
    // The tower-defence battle's mode, which its fighters pay and earn their cost from; empty in the other modes.
    Ref<TowerDefence> TowerDefenceMode;
    // The character-defence battle's mode, whose gauge its monsters' deaths fill; empty in the other modes.
    Ref<CharacterDefence> CharacterDefenceMode;

    // By battle id; entries stay when a fighter leaves.
    OrderedMap<int, float> ReceiveHealAmount;
    OrderedMap<int, float> ReceiveDamageAmount;
    OrderedMap<int, float> HitHealAmount;
    OrderedMap<int, float> HitDamageAmount;
    // Without the damage dealt to summons.
    OrderedMap<int, float> HitRaidDamageAmount;
    // When it first left the battle.
    OrderedMap<int, float> DeadTime;
    OrderedMap<int, int> ReviveAmount;

    // Every chance of the battle is drawn here, a projectile's curve among them, and nothing that only the view does: a
    // battle draws the same whether it is drawn on a screen or not.
    RandomGenerator& Draws() const { return *mDraws; }
    float DamageMultiplier() const { return mSettings.DamageMultiplier; }
    float GlobalCooldown() const { return mSettings.GlobalCooldown; }
    float InitialCoolDownRatio() const { return mSettings.InitialCooldownRatio; }
    // How much of a penetrated defence still counts, before the fighters' own properties.
    float PenetrationRatio() const { return mSettings.PenetrationRatio; }
    Group& GetGroup(bool isPlayer) { return isPlayer ? mPlayerGroup : mEnemyGroup; }
    const Group& GetGroup(bool isPlayer) const { return isPlayer ? mPlayerGroup : mEnemyGroup; }
    // Everyone who ever joined, once each, in order of first joining.
    FighterList AllFighters() const;
    // -1 when it is not registered.
    int GetBattleID(const BattleControllerBase& fighter) const;
    FighterRef GetControllerWithID(int id) const;

    bool IsInBattle() const { return mIsInBattle; }
    void SetIsInBattle(bool isInBattle);
    // The handler gets the new value of `IsInBattle`, just before it changes.
    template <class Listener, class Handler>
    void AddListener(Listener* listener, Handler handler)
    {
        mOnChangeBattleState.Subscribe(listener, std::move(handler));
    }
    void RemoveListener(const Entity* listener) { mOnChangeBattleState.Unsubscribe(listener); }

    void StartBattle(int wave);
    // Once a frame, after the fighters' updates.
    void Update();
    void EndBattle(bool forceEnded);
    void EndBattleInternal();

    void AddActor(BattleControllerBase& fighter, bool isPlayer, bool isRevive);
    // A fighter that was revived without ever leaving the battle, as one whose revival was pending when it fell: the
    // recording still showed it fall, so it records the revival as `AddActor` would.
    void RecordComeback(BattleControllerBase& fighter);
    void RemoveActor(BattleControllerBase& fighter, bool isPlayer);
    // Makes everyone drop the fighter as their target.
    void CharacterRemove(BattleControllerBase& fighter, bool isPlayer);
    void ChangeTargetActor(FighterBody& previous, FighterBody& current);
    void TallyDamage(int attackerId, const BattleControllerBase& victim, float amount);
    void TallyHeal(int healerId, const BattleControllerBase& healed, float amount);

    // The searches; `isPlayer` is the asker's side.
    FighterRef FindClosestEnemy(const BattleControllerBase& asker, bool isPlayer, BattleTargetCode code) const;
    FighterRef FindSoulDefenceClosestEnemy(const BattleControllerBase& asker, bool isPlayer) const;
    // The limit is compared with squared distances.
    FighterRef FindNearbyEnemy(const BattleControllerBase& asker, bool isPlayer, BattleTargetCode code,
                               float limit) const;
    FighterRef FindRandomEnemy(const BattleControllerBase& asker, bool isPlayer) const;
    FighterRef FindPriorityEnemy(const BattleControllerBase& asker, BattleTargetCode code,
                                 BattleTargetCondition condition) const;
    FighterRef FindAliveSoul(bool isPlayer) const;
    bool IsAliveMonster() const;

    // Recording and playback.
    void SendEndMessage(bool winner);
    void HandleMessage(const SpawnMessage& message);
    void HandleMessage(const BattleGroupAddMessage& message);
    void HandleMessage(const BattleSettingMessage& message);
    void HandleMessage(const BattleStartMessage& message);
    void HandleMessage(const BattleEndMessage& message);
    void RemoveRemoteActor(BattleControllerBase& fighter, bool isPlayer);
    // Empty when no played-back fighter has that id.
    Ref<RemoteController> TryGetRemoteController(int id) const;

private:
    struct Setting
    {
        float DamageMultiplier;
        float GlobalCooldown;
        float InitialCooldownRatio;
        float PenetrationRatio;
    };

    FighterList Participants() const;
    void Register(BattleControllerBase& fighter, int id);
    void Admit(BattleControllerBase& fighter, Group& side);
    void AdmitReady(Group& side);
    void Dismiss(BattleControllerBase& fighter, Group& side);
    template <class Call>
    void TellListeners(Call call) const;

    void SendBattleSettingMessage();
    void SendStartMessage();
    void SendSpawnMessage(int id, BattleControllerBase& fighter, bool isRevive);
    void SendAddGroupMessage(int id);

    Setting mSettings;
    Shared<RandomGenerator> mDraws;
    Group mPlayerGroup{*this, true};
    Group mEnemyGroup{*this, false};
    int mCurrentId = 0;
    OrderedMap<int, FighterRef> mBattleIdToController;
    // Every played-back fighter by its battle id, the fallen included.
    OrderedMap<int, Ref<RemoteController>> mRemoteControllers;
    std::vector<Shared<BattleControllerBase>> mPinned;
    std::vector<Ref<FighterBody>> mPushingGroup;
    Event<bool> mOnChangeBattleState;
    bool mIsInBattle = false;
};
