#pragma once

#include "battle/handoff/BattleInfoBase.h"
#include "core/data/enums/NavigationEnums.h"
#include "core/state/ArenaRecords.h"
#include "core/state/ClanWarData.h"
#include "net/ReplayFiles.h"

class BattleGroup;

struct ArenaBattleInfo : BattleInfoBase
{
    ArenaBattleInfo() : BattleInfoBase(Enumerations::StageType::ARENA) {}
    void MoveToMainContents() override;

    uint64_t OpponentID = 0;
    Shared<ArenaBattleOpponentData> OpponentData;
    ItemMap Dic_OpponentItem;
    Enumerations::ArenaBattleType BattleType{};
    // The arena window's tab that the battle was started from.
    Enumerations::ArenaTabType TabType{};
    // Of all damage.
    float Multiplier = 0;
    // The nation that the start request asked for.
    SupportedCountry BattleCountry{};
};

// A recorded battle to watch in "NetworkBattleScene".
struct ArenaReplayBattleInfo : BattleInfoBase
{
    explicit ArenaReplayBattleInfo(ReplayData replay)
        : BattleInfoBase(Enumerations::StageType::ARENA), Replay(std::move(replay))
    {
    }
    void MoveToMainContents() override;

    ReplayData Replay;
    // The watcher is the recorded opponent: the camera faces the other way and the result is theirs.
    bool ReversePosition = false;
    Enumerations::MainPanelType ReturnType = Enumerations::MainPanelType::Arena;
};

// Two other players' teams, set against each other by the broadcast screen.
struct BroadcastArenaBattleInfo : BattleInfoBase
{
    void MoveToMainContents() override {}

    std::string LeftNationID;
    std::string RightNationID;
    uint64_t LeftUserID = 0;
    uint64_t RightUserID = 0;
    int LeftTeamIndex = 0;
    int RightTeamIndex = 0;
    Shared<ArenaBattleOpponentData> LeftArenaData;
    Shared<ArenaBattleOpponentData> RightArenaData;
    float Multiplier = 1;
};

// A series of three rounds; it collects each round's outcome as the series goes on.
struct ColosseumBattleInfo : BattleInfoBase
{
    static constexpr int TotalBattleCount = 3;

    ColosseumBattleInfo(int16_t battleCount, bool isPractice, Shared<ColosseumBattleOpponentData> opponentData,
                        std::string battleToken, SupportedCountry battleCountry,
                        Enumerations::ArenaBattleType battleType);
    void MoveToMainContents() override;
    // The opponent's team of a round, from 0.
    const ColosseumBattleOpponentData::OpponentTeamData& GetTeamData(int round) const
    {
        return OpponentData->TeamDatas.at(round);
    }
    // The opponent as the arena knows one, with the souls and items of a round's team, for the versus screen.
    Shared<ArenaBattleOpponentData> GetArenaOpponentData(int round) const;

    // The round, from 0.
    int16_t BattleCount;
    bool IsPractice;
    Shared<ColosseumBattleOpponentData> OpponentData;
    SupportedCountry BattleCountry;
    Enumerations::ArenaBattleType BattleType;
    std::vector<bool> BattleResult;
    std::vector<Shared<BattleGroup>> BattleGroups;
};

struct ClanWarBattleInfo : BattleInfoBase
{
    ClanWarBattleInfo() : BattleInfoBase(Enumerations::StageType::CLANBATTLE, 1) {}
    void MoveToMainContents() override;

    uint64_t OpponentID = 0;
    Shared<ClanBattleOpponentData> ClanOpponentData;
    ItemMap Dic_ClanOpponentItem;
    Shared<ClanMatchInfo> ClanMatchInfoData;
    float Multiplier = 1;
};

// Of the older clan battle.
struct ClanBattleInfo : BattleInfoBase
{
    ClanBattleInfo() : BattleInfoBase(Enumerations::StageType::CLANBATTLE) {}
    void MoveToMainContents() override;

    Shared<ArenaBattleOpponentData> OpponentData;
    ItemMap Dic_OpponentItem;
    float Multiplier = 0;
};
