/*
 * Turns the hand-off record into a running battle. CoDispatch looks up the record's mode and calls
 * its StartBattle, which leads back to one of the manager's Start methods. The wrappers below are
 * where several of those end: each creates one flow coroutine and gives it to StartFlow, whose
 * handling of failures then covers it.
 */
#include "battle/flows/BattleManager.h"
#include "battle/handoff/BattleInfoBase.h"
#include "core/app/GameInstance.h"
#include "core/state/GameModes.h"

using Enumerations::StageType;

// The hand-off record names the mode, and the mode's entry starts its flow.
Routine BattleManager::CoDispatch()
{
    const Shared<BattleInfoBase> record = GameInstance::NextBattleInfo();
    if (!record)
        co_return;
    // An entry may name no start, and then the dispatch ends without a flow.
    if (const auto start = GameModes::Of(record->Type).StartBattle)
        start(*this, *record);
}

void BattleManager::StartStageBattle(StageRow stage, BattleTeam team, bool runInitial,
                                     Shared<FriendSoulData> friendSoul)
{
    // The coroutine takes its arguments by value, so they stay alive across its waits after this
    // call has returned.
    StartFlow(CoProcessStage(std::move(stage), std::move(team), runInitial, std::move(friendSoul)));
}

void BattleManager::StartStoryBattle(StageRow stage, BattleTeam team, bool runInitial)
{
    StartStageBattle(std::move(stage), std::move(team), runInitial, nullptr);
}

void BattleManager::StartPvPBattle(BattleTeam left, BattleTeam right, StageType stageType, float damageMultiplier,
                                   bool hasMonthItem)
{
    StartFlow(CoProcessPvP(std::move(left), std::move(right), stageType, damageMultiplier, hasMonthItem));
}

void BattleManager::StartRaidBattle(Shared<RaidData> raid, BattleTeam team, StageType stageType)
{
    StartFlow(CoProcessRaid(std::move(raid), std::move(team), stageType));
}

void BattleManager::StartPracticeBattle(BattleTeam team, int level, Enumerations::ElementalType elemental)
{
    StartFlow(CoProcessPracticeBattle(std::move(team), level, elemental));
}
