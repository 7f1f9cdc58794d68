#pragma once

#include "battle/fighters/FighterRef.h"
#include "core/data/records/MonsterProto.h"
#include "engine/scene/Object.h"

#include <deque>

class BattleActor;
class BattleActor_TD;
class BattleFormationBase;
class MonsterController;
class MonsterController_TD;
class RemoteController;

namespace ProtoData
{
struct StageProto;
}

// Keeps the fallen monsters of a battle scene for later waves.
class MonsterPool : public Component
{
public:
    using MonsterRow = Shared<ProtoData::MonsterProto>;

    // Empty outside a battle scene.
    static Ref<MonsterPool> Instance() { return sInstance; }

    Ref<MonsterController> LoadMonster(const MonsterRow& monster, Vec3 position, Quat rotation,
                                       std::optional<int> customLevel = {});
    void ReturnToPool(MonsterController& monster);
    Ref<RemoteController> LoadRemoteMonster(int protoId, Vec3 position, Quat rotation);
    void ReturnToPool(RemoteController& monster);

    // Bodies without a fighter; they are not pooled.
    static Ref<BattleActor> LoadMonsterClone(const MonsterRow& monster, Vec3 position, Quat rotation);
    static Ref<BattleActor_TD> LoadMonsterCloneTD(const MonsterRow& monster, Vec3 position, Quat rotation);

    // Loads as many of each monster as the stage's most crowded wave needs.
    void Warmup(const ProtoData::StageProto& stage, const std::vector<Ref<BattleFormationBase>>& formations);

protected:
    // Idle fighters by monster id, oldest first.
    using Queues = std::unordered_map<int, std::deque<FighterRef>>;

    // Empty when none is idle.
    static FighterRef Take(Queues& queues, int protoId, Vec3 position, Quat rotation);
    static void Park(Queues& queues, int protoId, BattleControllerBase& fighter);

    Queues mProtoIDToMonsterController;
    Queues mProtoIDToRemoteController;

private:
    void OnCreate() override { sInstance = this; }

    static inline Ref<MonsterPool> sInstance;
};

// The pool of the tower-defence scene.
class MonsterPool_TD : public MonsterPool
{
public:
    static Ref<MonsterPool_TD> Instance() { return MonsterPool::Instance().As<MonsterPool_TD>(); }

    Ref<MonsterController_TD> LoadMonsterTD(const MonsterRow& monster, Vec3 position, Quat rotation,
                                            std::optional<int> customLevel = {});
};
