/*
 * Reuses monster fighters by keeping deactivated ones in queues by monster id. Loading tries Take
 * first and falls back to the BattleUtility loaders; returning goes through Park, which resets the
 * body and switches the object off. Local and remote fighters have separate queues because each
 * loader casts to its own controller type. Warmup can fill the local queues before the waves
 * begin, and FighterMaker's hooks lead here from static initialization on.
 */
#include "battle/view/actors/MonsterPool.h"

#include "battle/fighters/FighterMaker.h"
#include "battle/fighters/MonsterController.h"
#include "battle/fighters/RemoteController.h"
#include "battle/fighters/TowerDefenceFighters.h"
#include "battle/formations/BattleFormationBase.h"
#include "battle/view/actors/BattleActor_TD.h"
#include "battle/view/actors/FighterLoading.h"
#include "core/state/DataManager.h"

REGISTER_COMPONENT(MonsterPool);
REGISTER_COMPONENT(MonsterPool_TD);

namespace
{
using MonsterRow = MonsterPool::MonsterRow;

// The result tells the caller whether the pool took the fighter. Without a pool, the fighter is
// left untouched.
template <class Fighter>
bool ReturnToScenePool(Fighter& monster)
{
    const Ref<MonsterPool> pool = MonsterPool::Instance();
    if (!pool)
        return false;
    pool->ReturnToPool(monster);
    return true;
}

// The Monster and PathMonster hooks require a pool of the matching kind in the scene, whereas
// RemoteMonster falls back to a plain load.
const bool kFilled =
    FighterMaker::Monster.Fill([](const MonsterRow& monster, Vec3 position, Quat rotation) {
        return MonsterPool::Instance()->LoadMonster(monster, position, rotation);
    }) &&
    FighterMaker::PathMonster.Fill([](const MonsterRow& monster, Vec3 position, Quat rotation) {
        return MonsterPool_TD::Instance()->LoadMonsterTD(monster, position, rotation);
    }) &&
    FighterMaker::ReturnMonster.Fill(&ReturnToScenePool<MonsterController>) &&
    FighterMaker::ReturnRemote.Fill(&ReturnToScenePool<RemoteController>) &&
    FighterMaker::RemoteMonster.Fill([](int monsterId, Vec3 position, Quat rotation) {
        const Ref<MonsterPool> pool = MonsterPool::Instance();
        return pool ? pool->LoadRemoteMonster(monsterId, position, rotation)
                    : BattleUtility::LoadRemoteMonster(monsterId, position, rotation);
    }) &&
    FighterMaker::MonsterBody.Fill([](const MonsterRow& monster, Vec3 position, Quat rotation, bool walksPath) {
        return walksPath ? Ref<FighterBody>(MonsterPool::LoadMonsterCloneTD(monster, position, rotation))
                         : Ref<FighterBody>(MonsterPool::LoadMonsterClone(monster, position, rotation));
    });
} // namespace

FighterRef MonsterPool::Take(Queues& queues, int protoId, Vec3 position, Quat rotation)
{
    std::deque<FighterRef>& idle = queues[protoId];
    // References to fighters that no longer exist are dropped first, so the front one can be used
    // unchecked.
    std::erase_if(idle, [](const FighterRef& each) { return !each; });
    if (idle.empty())
        return nullptr;
    const FighterRef fighter = idle.front();
    idle.pop_front();
    // The fighter is moved while still inactive, so it does not reappear where it was parked.
    fighter->Owner().SetPosition(position);
    fighter->Owner().SetRotation(rotation);
    fighter->Owner().SetActive(true);
    return fighter;
}

void MonsterPool::Park(Queues& queues, int protoId, BattleControllerBase& fighter)
{
    std::deque<FighterRef>& idle = queues[protoId];
    // Returning a fighter twice must not queue it twice, or Take would hand the same one to two
    // users.
    if (std::ranges::count(idle, FighterRef(fighter)) == 0)
        idle.push_back(fighter);

    // The body must exist. It is reset before the object is switched off, so that the next user
    // finds no stun, flight or hiding left over.
    BattleActor& body = *fighter.GetActor();
    body.ClearAnimation();
    body.Stop();
    body.SetStun(false);
    body.RemoveFlee();
    if (body.IsHidden)
        body.SetHide(false);
    body.ForgetPastLife();
    fighter.Owner().SetActive(false);
}

Ref<MonsterController> MonsterPool::LoadMonster(const MonsterRow& monster, Vec3 position, Quat rotation,
                                                std::optional<int> customLevel)
{
    Ref<MonsterController> fighter =
        Take(mProtoIDToMonsterController, monster->ID, position, rotation).As<MonsterController>();
    if (!fighter)
        fighter = BattleUtility::LoadMonster(*monster, position, rotation);
    // Setup runs for reused and new fighters alike, so a reused one takes on this call's row and
    // level.
    fighter->Setup(monster, customLevel);
    return fighter;
}

void MonsterPool::ReturnToPool(MonsterController& monster)
{
    // The queue is chosen by the fighter's own row, which must therefore be set before it is
    // returned.
    Park(mProtoIDToMonsterController, monster.MonsterProto()->ID, monster);
}

Ref<RemoteController> MonsterPool::LoadRemoteMonster(int protoId, Vec3 position, Quat rotation)
{
    // Neither path sets the remote fighter up; that is left to the caller.
    if (const auto fighter = Take(mProtoIDToRemoteController, protoId, position, rotation).As<RemoteController>())
        return fighter;
    return BattleUtility::LoadRemoteMonster(protoId, position, rotation);
}

void MonsterPool::ReturnToPool(RemoteController& monster)
{
    // A fighter without a row is parked under 0, so it is not offered for any other id.
    Park(mProtoIDToRemoteController, monster.MonsterProto ? monster.MonsterProto->ID : 0, monster);
}

Ref<BattleActor> MonsterPool::LoadMonsterClone(const MonsterRow& monster, Vec3 position, Quat rotation)
{
    return BattleUtility::LoadMonsterModel(*monster, position, rotation)->Get<BattleActor>();
}

Ref<BattleActor_TD> MonsterPool::LoadMonsterCloneTD(const MonsterRow& monster, Vec3 position, Quat rotation)
{
    const Ref<Object> model = BattleUtility::LoadMonsterModel(*monster, position, rotation);
    if (const Ref<BattleActor> body = model->Get<BattleActor>())
        body->SwitchOffBossStaging();
    return BattleActor_TD::Install(*model);
}

void MonsterPool::Warmup(const ProtoData::StageProto& stage, const std::vector<Ref<BattleFormationBase>>& formations)
{
    const std::vector<int>& ids = stage.UsingMonsterIDs;
    // Holds the highest count of any single wave, not the sum, since later waves can reuse fallen
    // monsters: waves with 2, 3 and 1 of a kind need 3.
    std::vector<int> needed(ids.size());
    for (size_t wave = 0; wave < formations.size(); ++wave)
    {
        std::vector<int> counts(ids.size());
        for (const auto& point : formations[wave]->Owner().GetAllInChildren<BattleFormationElement>(true))
        {
            const int index = point->MonsterIndex;
            // A point counts if its index lies in the list and its grade is within the wave's.
            // Each wave with a validly indexed point needs an entry in WaveGrades, as at() throws
            // without one.
            if (index >= 0 && index < std::ssize(ids) && point->Grade <= stage.WaveGrades.at(wave))
                needed[index] = std::max(needed[index], ++counts[index]);
        }
    }

    for (size_t index = 0; index < ids.size(); ++index)
    {
        // The rows are counted by index, not by id. An id listed twice gets the copies of both
        // entries, all in one queue.
        for (int copy = 0; copy < needed[index]; ++copy)
        {
            const MonsterRow monster = DataManager::Monsters()[ids[index]];
            const Ref<MonsterController> fighter = BattleUtility::LoadMonster(*monster, Vec3(0), {1, 0, 0, 0});
            // ReturnToPool reads the id from the row, so the row is set first. The full Setup
            // follows when LoadMonster takes the fighter out.
            fighter->SetupOnlyProto(monster);
            ReturnToPool(*fighter);
        }
    }
}

Ref<MonsterController_TD> MonsterPool_TD::LoadMonsterTD(const MonsterRow& monster, Vec3 position, Quat rotation,
                                                        std::optional<int> customLevel)
{
    Ref<MonsterController_TD> fighter =
        Take(mProtoIDToMonsterController, monster->ID, position, rotation).As<MonsterController_TD>();
    // A new fighter has had SetActorTD called by its loader; a reused one gets only Setup.
    if (!fighter)
        fighter = BattleUtility::LoadMonster_TD(*monster, position, rotation);
    fighter->Setup(monster, customLevel);
    return fighter;
}
