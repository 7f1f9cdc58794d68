#pragma once

#include "battle/handoff/BattleInfoBase.h"
#include "core/data/enums/CommonEnums.h"
#include "core/data/enums/NavigationEnums.h"
#include "core/data/enums/SoulEnums.h"
#include "engine/runtime/Shared.h"

namespace ProtoData
{
struct StageProto;
}
struct FriendSoulData;
struct RaidData;

// The hand-off of any battle that is fought on a row of the stage table.
struct StagedBattleInfo : BattleInfoBase
{
    StagedBattleInfo(Enumerations::StageType type, int selectedTeam, std::string battleToken, int stageProtoID);

    Shared<ProtoData::StageProto> Proto() const;

    int StageProtoID;
};

struct StageBattleInfo : StagedBattleInfo
{
    StageBattleInfo(int selectedTeam, std::string battleToken, int stageProtoID, Shared<FriendSoulData> friendData);
    void MoveToMainContents() override;

    // The helper soul, or null.
    Shared<FriendSoulData> FriendData;
    // The result popup sets these four, which decide where the player returns to.
    bool AccountLevelUp = false;
    Enumerations::TutorialType TutorialLink{};
    bool IsWorldMap = false;
    bool IsChapterMap = false;
};

struct DailyDungeonBattleInfo : StagedBattleInfo
{
    DailyDungeonBattleInfo(int selectedTeam, std::string battleToken, int stageProtoID,
                           Enumerations::DailyDungeonType kind, Enumerations::DayOfWeek day,
                           Enumerations::StageDifficulty difficulty);
    void MoveToMainContents() override;

    Enumerations::DailyDungeonType DungeonType;
    Enumerations::DayOfWeek mDayOfWeek;
    Enumerations::StageDifficulty mDifficulty;
    // The preparation dialog reopens after the battle.
    bool IsOpenPrepare = false;
};

struct DefenceBattleInfo : StagedBattleInfo
{
    DefenceBattleInfo(int selectedTeam, std::string battleToken, int stageProtoID, Enumerations::DailyDungeonType kind,
                      Enumerations::DayOfWeek day, Enumerations::StageDifficulty difficulty);
    void MoveToMainContents() override;

    Enumerations::DailyDungeonType DungeonType;
    Enumerations::DayOfWeek mDayWeek;
    Enumerations::StageDifficulty mDifficulty;
    bool IsOpenPrepare = false;
};

struct InfinityTowerBattleInfo : StagedBattleInfo
{
    InfinityTowerBattleInfo(int selectedTeam, std::string battleToken, int stageProtoID);
    void MoveToMainContents() override;
};

// A scripted battle, of which the server is told nothing.
struct StoryBattleInfo : StagedBattleInfo
{
    StoryBattleInfo(int selectedTeam, int stageProtoID);
    void MoveToMainContents() override {}
};

// Fought by five fixed heroes in place of the player's team.
struct OpeningBattleInfo : StagedBattleInfo
{
    OpeningBattleInfo(int selectedTeam, int stageProtoID);
    void MoveToMainContents() override {}
};

// Against a training dummy of that level and element.
struct PracticeBattleInfo : BattleInfoBase
{
    PracticeBattleInfo(int selectedTeam, int level, Enumerations::ElementalType elemental);
    void MoveToMainContents() override;

    int Level;
    Enumerations::ElementalType Elemental;
};

// Of a friend raid or a clan raid, as its type says.
struct RaidBattleInfo : BattleInfoBase
{
    RaidBattleInfo(Enumerations::StageType type, int selectedTeam, std::string battleToken, Shared<RaidData> raid);
    void MoveToMainContents() override;

    Shared<RaidData> CurrentRaidData;
};
