#pragma once

#include "core/state/ClanData.h"

// A clan in the list answers.
struct ClanListInfoResponse : ClanProfile
{
    uint64_t ID = 0;
    std::string Name;
    int ClanUserCount = 0;
    int ClanAttendCnt = 0;

    static void Describe(Members<ClanListInfoResponse>& m);
};

// One row of a clan list.
struct ClanListInfo
{
    uint64_t ID = 0;
    Shared<ClanListInfoResponse> ClanInfo;
};

// An applicant.
struct ClanJoinWaitUserInfo
{
    uint64_t ID = 0;
    std::string Name;
    int NationID = 0;
    std::string JoinDate;
    int SoulId = 0;
    int SoulLevel = 0;
    int SoulGrade = 0;
    int ArenaScore = 0;
    int ArenaGrade = 0;
    DateTime LastLoginTime;

    static void Describe(Members<ClanJoinWaitUserInfo>& m);
};

// One reward of an attendance, with the balance before and after it.
struct ClanAttendInfo
{
    uint64_t RewardID = 0;
    int Amount = 0;
    int Before = 0;
    int Current = 0;

    static void Describe(Members<ClanAttendInfo>& m);
};

// Something that one member did to another, such as expelling or promoting them.
struct ClanEventInfo
{
    int EventIdx = 0;
    uint64_t FromUserID = 0;
    std::string FromUserName;
    int FromUserNationID = 0;
    uint64_t ToUserID = 0;
    Enumerations::ClanEventType Event{};
    std::string EventTime;

    static void Describe(Members<ClanEventInfo>& m);
};

// This record and those below belong to the older clan messages.
struct ClanUserApplyData
{
    int ID = 0;
    uint64_t UserID = 0;
    std::string Name;
    int Level = 0;
    SupportedCountry Nation{};
    int Grade = 0;
    DateTime LastUpdate;
    OrderedMap<Enumerations::CharacterType, Shared<BaseSoulData>> Dic_SoulData;

    static void Describe(Members<ClanUserApplyData>& m);
};

struct ClanBoardData
{
    int ID = 0;
    uint64_t UserID = 0;
    std::string Name;
    std::string Content;

    static void Describe(Members<ClanBoardData>& m);
};

struct ClanRankData
{
    int Rank = 0;
    int ClanMarkIdx = 0;
    std::string ClanName;
    int win = 0;
    int lose = 0;
    int tier = 0;
    int score = 0;

    static void Describe(Members<ClanRankData>& m);
};
