#pragma once

#include "battle/flows/BattleManager.h"
#include "battle/handoff/BattleInfoBase.h"
#include "core/state/PartyData.h"

// What the modes' entries share in the battle.
namespace BattleModes
{
// The stage's music from the stage bundle, or the battle's own when it has none of that name.
void PlayBattleMusic(const std::string& clipName);

// The player's team of that number, from 1.
inline BattleTeam TeamOf(const PartyMap& teams, int number)
{
    return BattleTeam::Of(*teams.at(std::to_string(number)));
}

// Starts the mode's flow when the hand-off record is of that class; returns false, starting nothing, when it is not.
template <class Record, class Taken = Record>
bool StartWith(BattleManager& manager, const BattleInfoBase& record, void (BattleManager::*start)(const Taken&))
{
    const auto* typed = dynamic_cast<const Record*>(&record);
    if (typed)
        (manager.*start)(*typed);
    return typed != nullptr;
}

// The same, as a mode's entry names it: `mode.StartBattle = &StartAs<StageBattleInfo, &BattleManager::StartStage>;`
template <class Record, auto start>
void StartAs(BattleManager& manager, const BattleInfoBase& record)
{
    StartWith<Record>(manager, record, start);
}
} // namespace BattleModes
