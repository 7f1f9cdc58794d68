#pragma once

#include "core/data/enums/ArenaEnums.h"
#include "core/state/BaseSoulData.h"
#include "core/text/SupportedCountry.h"

// One row of a ranking: a player, or a whole nation.
struct ArenaRankData
{
    int WinCount = 0;
    int LoseCount = 0;
    int Grade = 0;
    int Exp = 0;
    int Rank = 0;
    int WorldRank = 0;
    uint64_t Id = 0;
    std::string UserName;
    int UserLevel = 0;
    SupportedCountry Nation{};
    std::vector<Shared<BaseSoulData>> List_SoulTeamInfo;

    static void Describe(Members<ArenaRankData>& m);
};

// One row of the opponent list. The result is "win", another text for a loss, or empty before the fight.
struct ArenaOpponentData
{
    uint64_t Id = 0;
    std::string Name;
    std::string Result;
    int Level = 0;
    int WinCount = 0;
    int LoseCount = 0;
    int DrawCount = 0;
    int Exp = 0;
    int Grade = 0;
    SoulMap List_SoulData;
    SupportedCountry Nation{};

    static void Describe(Members<ArenaOpponentData>& m);
};

// Who the opponent of a battle is.
struct OpponentProfile
{
    uint64_t id = 0;
    std::string Name;
    int level = 0;
    int win = 0;
    int lose = 0;
    SupportedCountry Nation{};
    int Exp = 0;
    int Grade = 0;

    static void Describe(Members<OpponentProfile>& m);
};

// Their souls are keyed by team slot, and slot 0 is the leader's.
struct ArenaBattleOpponentData : OpponentProfile
{
    SoulMap List_SoulData;
    ItemMap Dic_Item;
    bool IsHaveMonthItem = false;

    // Only the name, the level and the nation.
    Shared<ArenaBattleOpponentData> CloneDataForReplay() const;
    static void Describe(Members<ArenaBattleOpponentData>& m);
};

// With one team per round.
struct ColosseumBattleOpponentData : OpponentProfile
{
    struct OpponentTeamData
    {
        SoulMap List_SoulData;
        ItemMap Dic_Item;

        static void Describe(Members<OpponentTeamData>& m);
    };

    std::vector<OpponentTeamData> TeamDatas;
    bool IsMonthHaveItem = false;

    static void Describe(Members<ColosseumBattleOpponentData>& m);
};

// One past battle of the arena or the colosseum. The winner is "ATK" or "DEF".
struct ArenaBattleRecordData
{
    struct TeamInfo
    {
        SoulMap Souls;

        static void Describe(Members<TeamInfo>& m);
    };

    struct UserInfo
    {
        uint64_t Id = 0;
        std::string Name;
        int Level = 0;
        SupportedCountry Nation{};
        int Grade = 0;
        int Exp = 0;
        SoulMap Souls;
        std::vector<TeamInfo> Teams;

        static void Describe(Members<UserInfo>& m);
    };

    uint64_t Id = 0;
    Enumerations::ArenaBattleRecordType BattleType{};
    bool Win = false;
    Shared<UserInfo> OpponentInfo;
    ::DateTime DateTime;
    bool CanRevenge = false;
    std::string Winner;
    Shared<UserInfo> OffenserInfo;
    std::string ReplayData;
    bool IsColosseum = false;

    static void Describe(Members<ArenaBattleRecordData>& m);
};

// One nation's record against another.
struct WorldBattleRecordData
{
    SupportedCountry TargetNation{};
    SupportedCountry OtherNation{};
    int WinPoint = 0;
    int LosePoint = 0;

    static void Describe(Members<WorldBattleRecordData>& m);
};
