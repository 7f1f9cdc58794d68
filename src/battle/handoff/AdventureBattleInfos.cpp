/*
 * Builds the records that carry a chosen fight to the battle. Most constructors fix their own
 * stage type and hand the team number and battle token to the base. Records bound to a stage share
 * StagedBattleInfo, which keeps the stage's id and not its row. The start answers at the end turn
 * a server's reply into such a record and shift the team's index to its number.
 */
#include "battle/handoff/AdventureBattleInfos.h"

#include "core/state/DataManager.h"
#include "net/messages/BattleStartMessages.h"

using namespace Enumerations;

StagedBattleInfo::StagedBattleInfo(StageType type, int selectedTeam, std::string battleToken, int stageProtoID)
    : BattleInfoBase(type, selectedTeam, std::move(battleToken)), StageProtoID(stageProtoID)
{
}

// The row is looked up at each call, so the tables must be loaded when this is asked, not when the
// record is made.
Shared<ProtoData::StageProto> StagedBattleInfo::Proto() const
{
    return DataManager::Stages()[StageProtoID];
}

StageBattleInfo::StageBattleInfo(int selectedTeam, std::string battleToken, int stageProtoID,
                                 Shared<FriendSoulData> friendData)
    : StagedBattleInfo(StageType::DUNGEON, selectedTeam, std::move(battleToken), stageProtoID),
      FriendData(std::move(friendData))
{
}

// Each `MoveToMainContents` opens a lobby screen, so it is defined with the screens: the practice popup's beside that
// popup, the others in adventure/stages/StageReturn.cpp.

DailyDungeonBattleInfo::DailyDungeonBattleInfo(int selectedTeam, std::string battleToken, int stageProtoID,
                                               DailyDungeonType kind, DayOfWeek day, StageDifficulty difficulty)
    : StagedBattleInfo(StageType::DAILY, selectedTeam, std::move(battleToken), stageProtoID),
      DungeonType(kind),
      mDayOfWeek(day),
      mDifficulty(difficulty)
{
}

// Takes the same arguments as the daily dungeon's record, and the same start answer makes both.
// The stage type given to the base is what sets the two apart for code that sees only the base.
DefenceBattleInfo::DefenceBattleInfo(int selectedTeam, std::string battleToken, int stageProtoID, DailyDungeonType kind,
                                     DayOfWeek day, StageDifficulty difficulty)
    : StagedBattleInfo(StageType::DEFENCE, selectedTeam, std::move(battleToken), stageProtoID),
      DungeonType(kind),
      mDayWeek(day),
      mDifficulty(difficulty)
{
}

InfinityTowerBattleInfo::InfinityTowerBattleInfo(int selectedTeam, std::string battleToken, int stageProtoID)
    : StagedBattleInfo(StageType::INFINITY_, selectedTeam, std::move(battleToken), stageProtoID)
{
}

// The caller chooses the stage type here, since ToRaidInfo passes its kind through. The raid's
// data takes the place of a stage id.
RaidBattleInfo::RaidBattleInfo(StageType type, int selectedTeam, std::string battleToken, Shared<RaidData> raid)
    : BattleInfoBase(type, selectedTeam, std::move(battleToken)), CurrentRaidData(std::move(raid))
{
}

// No start answer here makes this record or the opening's, so both hand on an empty token. The
// team number is stored as given, without the shift that the answers below apply.
StoryBattleInfo::StoryBattleInfo(int selectedTeam, int stageProtoID)
    : StagedBattleInfo(Enumerations::StageType::STORY, selectedTeam, {}, stageProtoID)
{
}

OpeningBattleInfo::OpeningBattleInfo(int selectedTeam, int stageProtoID)
    : StagedBattleInfo(Enumerations::StageType::OPENING, selectedTeam, {}, stageProtoID)
{
}

// Not bound to a stage: the level and the element describe the fight, so there is no Proto to ask
// for.
PracticeBattleInfo::PracticeBattleInfo(int selectedTeam, int level, Enumerations::ElementalType elemental)
    : BattleInfoBase(Enumerations::StageType::PRACTICE, selectedTeam), Level(level), Elemental(elemental)
{
}

// The start answers declare how they hand on to the battle, which defines it here above the pipeline.

Shared<StageBattleInfo> NetworkMessages::AdventureStartResponse::ToStageInfo(int teamIndex, int stageId,
                                                                             Shared<FriendSoulData> friendSoul) const
{
    // Callers count teams from 0 and the record from 1, so index 0 becomes team 1; passing a
    // number that is already shifted would pick the next team. The method is const, so the token
    // is copied and the answer keeps its own.
    return MakeShared<StageBattleInfo>(teamIndex + 1, BattleToken, stageId, std::move(friendSoul));
}

Shared<DailyDungeonBattleInfo> NetworkMessages::DailyDungeonStartResponse::ToDailyInfo(
    int teamIndex, int stageId, Enumerations::DailyDungeonType kind, Enumerations::DayOfWeek day,
    Enumerations::StageDifficulty difficulty) const
{
    return MakeShared<DailyDungeonBattleInfo>(teamIndex + 1, BattleToken, stageId, kind, day, difficulty);
}

// The caller decides between this and ToDailyInfo; nothing in the answer is checked against that
// choice.
Shared<DefenceBattleInfo> NetworkMessages::DailyDungeonStartResponse::ToDefenceInfo(
    int teamIndex, int stageId, Enumerations::DailyDungeonType kind, Enumerations::DayOfWeek day,
    Enumerations::StageDifficulty difficulty) const
{
    return MakeShared<DefenceBattleInfo>(teamIndex + 1, BattleToken, stageId, kind, day, difficulty);
}

Shared<InfinityTowerBattleInfo> NetworkMessages::InfinityTowerStartResponse::ToTowerInfo(int teamIndex,
                                                                                         int stageId) const
{
    return MakeShared<InfinityTowerBattleInfo>(teamIndex + 1, BattleToken, stageId);
}

Shared<RaidBattleInfo> NetworkMessages::RaidStartResponse::ToRaidInfo(Enumerations::StageType kind, int teamIndex,
                                                                      Shared<RaidData> raid) const
{
    // The record shares the raid's data with whoever else holds it, so a change made through one
    // holder is seen by the others.
    return MakeShared<RaidBattleInfo>(kind, teamIndex + 1, BattleToken, std::move(raid));
}
