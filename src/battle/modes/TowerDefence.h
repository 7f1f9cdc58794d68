#pragma once

#include "battle/modes/DefenceBars.h"
#include "core/state/BaseSoulData.h"
#include "engine/anim/Tween.h"
#include "engine/anim/WaypointPath.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Object.h"

#include <deque>
#include <functional>

class BattleGroup;
class SoulController_TD;

namespace ProtoData
{
struct MonsterTDProto;
struct StageProto;
struct StageTDProto;
} // namespace ProtoData

// A placement spot of tower defence; its object also carries a collider on the layer "Tower".
class PlayerFormation_TD : public Component
{
public:
    static void Describe(Members<PlayerFormation_TD>& m);

    void InitFormation_TD();
    void SelectFormation(bool isSelect);
    void ShowFormation(bool show);

    Ref<Object> BaseSpawnEffect;
    Ref<Object> SelectionEffect;
    bool IsUsedFormation = false;

private:
    void OnCreate() override;
};

// A route of the monsters, through the positions of its object's children in order.
class MonsterPath_TD : public Component
{
public:
    static void Describe(Members<MonsterPath_TD>& m);

    WaypointPath Route() const;
    PathType Type = PathType::Smooth;
};

// A mark that runs along a monster path again and again, trailing particles, so that the player sees where monsters
// will walk.
class PathEffect_TD : public Component
{
public:
    static void Describe(Members<PathEffect_TD>& m);

    void OnPlayEffect();
    void OnCompleteEffect();
    // Every mark made so far, running or waiting to run again.
    const std::vector<Ref<Object>>& PooledEffects() const { return effectPool; }

    Ref<MonsterPath_TD> path;
    Ref<Object> effectTemplate;
    float disableDelay = 1;
    float restartDelay = 1;
    float offsetY = 0.3f;
    // Units a second along the path.
    float speed = 6;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Run();
    Ref<Object> GetEffectObject();
    Routine CoRetire();
    Routine CoRestart();

    Tween mTween;
    std::vector<Ref<Object>> effectPool;
    std::deque<Ref<Object>> effectQueue;
};

// The state of a tower-defence battle, on the battle manager's object of its own scene: monsters walk their paths to
// the goal in waves, and the player places souls of the tower-defence team on spots for cost, to fight them there.
class TowerDefence : public Component
{
public:
    static void Describe(Members<TowerDefence>& m);
    // Null outside the tower-defence scene.
    static Ref<TowerDefence> Instance() { return sInstance; }

    void StartTowerDefense(const ProtoData::StageTDProto& stage, std::vector<Shared<BaseSoulData>> souls,
                           bool hasLeader);
    Routine CoProcessTowerDefence(Shared<ProtoData::StageTDProto> stage, std::vector<Shared<BaseSoulData>> souls,
                                  bool hasLeader);
    // Takes the battle and the floor's limits, and becomes the battle's mode; the flow does this, as can a battle
    // without a scene.
    void Begin(Shared<BattleGroup> battle, const ProtoData::StageTDProto& stage);
    // The waves and the gauge, as the flow starts them once the battle is on.
    void StartRoutines(Shared<ProtoData::StageTDProto> stage);
    Routine SpawnProcess(Shared<ProtoData::StageTDProto> stage);
    Routine RecieveCost();
    void SpawnMonster(const ProtoData::MonsterTDProto& record);
    void AddCost(int amount);
    void UseCost(int amount);
    void AddGoalCount();
    void BattleEnded(bool win);
    // Tells the screen of the end; the flow sets it.
    std::function<void(bool win)> Ended;
    void ShowFormationEffect(bool show);

    const Shared<BattleGroup>& Battle() const { return mBattleGroup; }
    const std::vector<Ref<PlayerFormation_TD>>& Formations() const { return mFormationsTD; }
    const std::vector<Ref<SoulController_TD>>& Souls() const { return mSouls; }
    const Ref<TowerDefenceBar>& Bar() const { return mBar; }

    int currentWave = 0;
    int soulCostCount = 0;
    int goalCount = 0;
    int maxGoalCount = 0;
    Vec3 prepareSoulPosition{0, 10000, 0};
    bool IsGameEnd = false;
    std::vector<Ref<MonsterPath_TD>> monsterPaths;
    std::vector<Vec3> pathOriginPositions;
    std::vector<Ref<Object>> pathEffectGroup;
    std::vector<Ref<Object>> playerFormationGroup;

private:
    void OnCreate() override;
    void OnDestroy() override;

    static inline Ref<TowerDefence> sInstance;

    Shared<BattleGroup> mBattleGroup;
    Ref<TowerDefenceBar> mBar;
    std::vector<Ref<PlayerFormation_TD>> mFormationsTD;
    std::vector<Ref<SoulController_TD>> mSouls;
};
