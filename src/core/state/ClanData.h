#pragma once

#include "core/data/enums/SocialEnums.h"
#include "core/state/BaseSoulData.h"
#include "core/text/SupportedCountry.h"

// One member of the player's clan. Nation ids here are `SupportedCountry` values, -1 for none.
struct ClanUserInfo
{
    int Index = 0;
    uint64_t ID = 0;
    std::string Name;
    int64_t NationID = 0;
    Enumerations::ClanMemberGradeType Grade{};
    int Point = 0;
    DateTime ApproveDate;
    int SoulId = 0;
    int SoulLevel = 0;
    int SoulGrade = 0;
    int ArenaScore = 0;
    int ArenaGrade = 0;
    DateTime LastLoginTime;
    int Attend = 0;

    static void Describe(Members<ClanUserInfo>& m);
};

// What every description of a clan tells. An empty sub-master slot has the id 0.
struct ClanProfile
{
    uint64_t MasterID = 0;
    std::string MasterName;
    int64_t MasterNationID = 0;
    uint64_t SubMasterID_1 = 0;
    std::string SubMasterName_1;
    int64_t SubMasterNationID_1 = 0;
    uint64_t SubMasterID_2 = 0;
    std::string SubMasterName_2;
    int64_t SubMasterNationID_2 = 0;
    int EmblemID = 0;
    std::string Introduction;
    std::string Notice;
    int JoinArenaRank = 0;
    int JoinType = 0;
    int WarWinCount = 0;
    int WarLoseCount = 0;
    std::string CreateTime;

    static void Describe(Members<ClanProfile>& m);
};

// That, and how the player stands with the clan: a member, with a grade, or an applicant (whose grade is 0).
struct ClanMembership : ClanProfile
{
    Enumerations::ClanJoinState UserJoinType{};
    Enumerations::ClanMemberGradeType UserGrade{};
    int UserClanPoint = 0;
    int EventIdx = 0;
    std::string ApproveDate;
    std::string WithdrawTime;

    static void Describe(Members<ClanMembership>& m);
};

// The player's clan; its id is 0 without one.
struct ClanInfo : ClanMembership
{
    uint64_t ID = 0;
    std::string Name;
    std::vector<Shared<ClanUserInfo>> ClanUsers;

    // Null when that account is not a member.
    Shared<ClanUserInfo> FindClanUser(uint64_t userId) const;
    static void Describe(Members<ClanInfo>& m);
};

// A member as the older clan messages and the raid rankings carry it.
struct ClanMemberData
{
    uint64_t ID = 0;
    std::string Name;
    int Level = 0;
    int Rank = 0;
    int Tier = 0;
    Enumerations::ClanMemberGradeType Grade{};
    SupportedCountry Nation{};
    int Point = 0;
    int RaidPoint = 0;
    int RaidTotalPoint = 0;
    std::string WarJoin;
    std::string AttendReward;
    std::optional<DateTime> AttendTime;
    DateTime LastUpdate;
    DateTime LoginTime;
    DateTime CloseTime;
    OrderedMap<Enumerations::CharacterType, Shared<BaseSoulData>> Dic_SoulData;

    static void Describe(Members<ClanMemberData>& m);
};

// A clan as the load answer, the raid rankings and the older clan messages carry it.
struct ClanData
{
    uint64_t ID = 0;
    std::string Name;
    Enumerations::ClanConditionJoinWay ConditionJoinWay{};
    Enumerations::ClanConditionArenaTier ConditionArenaTier{};
    std::string Introduction;
    std::string Notice;
    int Level = 0;
    int Grade = 0;
    int Rank = 0;
    int Point = 0;
    int AttendCount = 0;
    int AttendRewardCount = 0;
    int EmblemID = 0;
    int MemberCount = 0;
    std::string WarMode;
    std::string WarStatus;
    int64_t WarDuelID = 0;
    int WarPoint = 0;
    int TotalWarPoint = 0;
    std::string MasterName;
    Shared<ClanMemberData> Master;
    Shared<ClanMemberData> SubMaster;
    Shared<ClanMemberData> MyData;
    DateTime CreateTime;
    DateTime UpdateTime;
    int CurrentClanRaidTotalPoint = 0;
    int LastClanRaidTotalPoint = 0;
    int AverageArenaTier = 0;

    static void Describe(Members<ClanData>& m);
};

// Something that happened to the player in a clan while they were away.
struct ClanEventData
{
    uint64_t ClanID = 0;
    std::string ClanName;
    uint64_t FromUserID = 0;
    Enumerations::ClanEventType Event{};
    std::string EventTime;

    static void Describe(Members<ClanEventData>& m);
};
