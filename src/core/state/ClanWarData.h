#pragma once

#include "core/data/enums/SocialEnums.h"
#include "core/state/BaseSoulData.h"
#include "core/text/SupportedCountry.h"

// The season. Weekdays count from Sunday, 0.
struct ClanWarInfo
{
    int SeasonNo = 0;
    int UserCnt = 0;
    int WarInclude = 0;
    int WinCnt = 0;
    int LoseCnt = 0;
    std::vector<int> ReadyDay;
    std::vector<int> BattleDay;
    DateTime SeasonBeginDate;
    DateTime SeasonEndDate;

    static void Describe(Members<ClanWarInfo>& m);
};

// A member's clan war team and its battle power.
struct ClanWarTeam
{
    int SoulId_1 = 0;
    int SoulId_2 = 0;
    int SoulId_3 = 0;
    int SoulId_4 = 0;
    int SoulId_5 = 0;
    int cp = 0;

    std::vector<int> SoulIds() const { return {SoulId_1, SoulId_2, SoulId_3, SoulId_4, SoulId_5}; }
    static void Describe(Members<ClanWarTeam>& m);
};

// The player's own.
struct PartyInfo : ClanWarTeam
{
    int Ready = 0;
    int warInclude = 0;

    static void Describe(Members<PartyInfo>& m);
};

// What the clan war lobby shows. The rank counts from 1.
struct ClanWarInfoData
{
    int ClanRankTier = 0;
    int ClanRank = 0;
    int ClanRankCount = 0;
    int MaxAttendCount = 0;
    int ClanScore = 0;
    Shared<ClanWarInfo> ClanwarInfo;
    Shared<::PartyInfo> PartyInfo;
};

struct ClanSoulData
{
    int ProtoId = 0;
    int Level = 0;
    int Grade = 0;

    static void Describe(Members<ClanSoulData>& m);
};

// One member in the war lists.
struct ClanWarUserData : ClanWarTeam
{
    int64_t UserId = 0;
    std::string name;
    int nationid = 0;
    Enumerations::ClanMemberGradeType grade{};
    int isReady = 0;
    int warinclude = 0;
    int DefCnt = 0;
    DateTime LastPlayDate;
    std::vector<ClanSoulData> listSoulData;
    bool IsSelect = false;

    static void Describe(Members<ClanWarUserData>& m);
};

// The roster; `WarInclude` is 1 once it is submitted.
struct ClanAttendData
{
    int UserCnt = 0;
    int WarInclude = 0;
    std::vector<uint64_t> UserIds;
};

// A member of the matched clan, who can be attacked while defences are left.
struct ClanWarOppenentData
{
    uint64_t UserId = 0;
    int leadersoulId = 0;
    int Level = 0;
    int Grade = 0;
    int Cp = 0;
    int DefCnt = 0;

    static void Describe(Members<ClanWarOppenentData>& m);
};

// One row of the war ranking; the window numbers the rows itself.
struct ClanRankListData
{
    uint64_t ClanId = 0;
    std::string Name;
    int EmblemId = 0;
    int WinCnt = 0;
    int LoseCnt = 0;
    int ClanTier = 0;
    int ClanScore = 0;
    int ClanRank = 0;

    static void Describe(Members<ClanRankListData>& m);
};

// One of the player's battles; a result of 1 is a win.
struct ClanWarPersonalData
{
    int UserId = 0;
    std::string UserName;
    std::string OtherId;
    std::string OtherName;
    int BattleResult = 0;
    DateTime BattleDate;

    static void Describe(Members<ClanWarPersonalData>& m);
};

// One past war; the result is 1 for a win, 2 for a loss and 0 for a draw.
struct ClanBattleRecordData
{
    uint64_t BattleScore = 0;
    int RankTier = 0;
    int otherClanId = 0;
    std::string OtherClanName;
    int otherBattleScore = 0;
    int otherRankTier = 0;
    int SeasonNo = 0;
    int BattleResult = 0;
    DateTime BattleDate;

    static void Describe(Members<ClanBattleRecordData>& m);
};

struct ClanBattleOpponentData
{
    uint64_t id = 0;
    std::string Name;
    int level = 0;
    SupportedCountry Nation{};
    SoulMap List_SoulData;
    ItemMap Dic_Item;
    int Grade = 1;

    static void Describe(Members<ClanBattleOpponentData>& m);
};

struct ClanMatchInfo
{
    int ClanId = 0;
    std::string ClanName;
    int ClanEmblemid = 0;
    int ClanTier = 0;

    static void Describe(Members<ClanMatchInfo>& m);
};

// One battle of the older clan battle.
struct ClanBattleData
{
    struct UserInfo
    {
        uint64_t UserID = 0;
        std::string Name;
        int Level = 0;
        SupportedCountry Nation{};

        static void Describe(Members<UserInfo>& m);
    };

    UserInfo AtkUserInfo;
    UserInfo DefUserInfo;
    int AtkGrade = 0;
    int DefGrade = 0;
    SoulMap AtkSoulInfos;
    SoulMap DefSoulInfos;
    std::string Winner;
    std::string ReplayData;

    static void Describe(Members<ClanBattleData>& m);
};

// A member's team in the older clan battle's preparation.
struct ClanBattleReadyData
{
    int TitleSoulId = 0;
    SupportedCountry Nation{};
    std::string Name;
    SoulMap List_SoulTeamInfo;

    static void Describe(Members<ClanBattleReadyData>& m);
};
