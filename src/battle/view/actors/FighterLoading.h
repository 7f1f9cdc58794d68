#pragma once

#include "core/data/records/MonsterProto.h"
#include "core/stats/StatusHelper.h"
#include "engine/scene/Object.h"

class BattleActor;
class MonsterController;
class MonsterController_TD;
class RaidBossController;
class RemoteController;
class SoulController;
class SoulController_TD;

// An asset that a routine is loading; another routine can wait on it.
template <class T>
struct BattleLoadResult
{
    bool IsDone() const { return Asset.IsSet(); }

    Ref<T> Asset;
};

// The loaders make a model and put a fighter on it; the caller sets it up, unless they say so, and has it join a
// battle. They throw when the bundle lacks the template. Null `items` are the player's own.
namespace BattleUtility
{
Ref<Object> LoadSoulModel(const ProtoData::SoulProto& soul, std::string_view templateName, Vec3 position,
                          Quat rotation);
Ref<Object> LoadMonsterModel(std::string_view templateName, Vec3 position, Quat rotation);
Ref<Object> LoadMonsterModel(const ProtoData::MonsterProto& monster, Vec3 position, Quat rotation);

// Also sets it up.
Ref<SoulController> LoadSoul(const SynergyMap* synergies, const Shared<BaseSoulData>& soul, Vec3 position,
                             Quat rotation, const Shared<ProtoData::LeaderSkillProto>& leaderSkill,
                             Enumerations::StageType stageType, const ItemMap* items);
Ref<SoulController> LoadSoul(const BaseSoulData& soul, Vec3 position, Quat rotation, const ItemMap* items = nullptr);
Ref<SoulController_TD> LoadSoul_TD(const BaseSoulData& soul, Vec3 position, Quat rotation,
                                   const ItemMap* items = nullptr);
// Only the body.
Ref<BattleActor> LoadSoulClone(const SoulController& soul, Vec3 position, Quat rotation);
Ref<RemoteController> LoadRemoteSoul(const ProtoData::SoulProto& soul, std::string_view templateName, Vec3 position,
                                     Quat rotation);
// A soul of level 1 that the player need not own, set up and standing at the origin.
Ref<SoulController> CreateEmptyBaseSoulData(const ProtoData::SoulProto& soul);

Ref<SoulController> LoadDefenceObj(std::string_view templateName, Vec3 position, Quat rotation);
Ref<MonsterController> LoadDefenceMonsterObj(std::string_view templateName, Vec3 position, Quat rotation);
Ref<MonsterController> LoadMonster(const ProtoData::MonsterProto& monster, Vec3 position, Quat rotation);
Ref<MonsterController_TD> LoadMonster_TD(const ProtoData::MonsterProto& monster, Vec3 position, Quat rotation);
Ref<RemoteController> LoadRemoteMonster(int monsterId, Vec3 position, Quat rotation);
// Also sets it up, with the hit points that the raid has left.
Ref<RaidBossController> LoadRaidMonster(const ProtoData::RaidProto& raid, float currentHp, Vec3 position,
                                        Quat rotation);
Shared<BattleLoadResult<MonsterController>> LoadMonsterAsync(Component& owner, const ProtoData::MonsterProto& monster,
                                                             Vec3 position, Quat rotation);
} // namespace BattleUtility
