/*
 * Pairs the records of clan lists, applicants, attendance, events and the older clan messages with
 * their JSON keys. ClanListInfoResponse extends the shared ClanProfile keys, while the other
 * records are flat and list all their own fields.
 */
#include "core/state/ClanRecords.h"

// The id and name go by clanId and clanName here, but by clanid and name in ClanInfo, so the two
// descriptions are not interchangeable.
void ClanListInfoResponse::Describe(Members<ClanListInfoResponse>& m)
{
    m.Base<ClanProfile>()
        .Json("clanId", &ClanListInfoResponse::ID)
        .Json("clanName", &ClanListInfoResponse::Name)
        .Json("clanUserCount", &ClanListInfoResponse::ClanUserCount)
        .Json("attendCount", &ClanListInfoResponse::ClanAttendCnt);
}

// The joining date stays text, whereas the last login is a DateTime.
void ClanJoinWaitUserInfo::Describe(Members<ClanJoinWaitUserInfo>& m)
{
    m.Json("userId", &ClanJoinWaitUserInfo::ID)
        .Json("name", &ClanJoinWaitUserInfo::Name)
        .Json("nationId", &ClanJoinWaitUserInfo::NationID)
        .Json("joinDate", &ClanJoinWaitUserInfo::JoinDate)
        .Json("soulId", &ClanJoinWaitUserInfo::SoulId)
        .Json("soulLevel", &ClanJoinWaitUserInfo::SoulLevel)
        .Json("soulGrade", &ClanJoinWaitUserInfo::SoulGrade)
        .Json("arenaScore", &ClanJoinWaitUserInfo::ArenaScore)
        .Json("arenaGrade", &ClanJoinWaitUserInfo::ArenaGrade)
        .Json("lastLoginTime", &ClanJoinWaitUserInfo::LastLoginTime);
}

// The balances are carried as given; nothing here derives current from before and amount.
void ClanAttendInfo::Describe(Members<ClanAttendInfo>& m)
{
    m.Json("rewardId", &ClanAttendInfo::RewardID)
        .Json("amount", &ClanAttendInfo::Amount)
        .Json("before", &ClanAttendInfo::Before)
        .Json("current", &ClanAttendInfo::Current);
}

// The acting user comes with a name and nation but the target only with an id, so the target's
// name must be looked up elsewhere.
void ClanEventInfo::Describe(Members<ClanEventInfo>& m)
{
    m.Json("eventIdx", &ClanEventInfo::EventIdx)
        .Json("fromUserId", &ClanEventInfo::FromUserID)
        .Json("fromUserName", &ClanEventInfo::FromUserName)
        .Json("fromUserNationId", &ClanEventInfo::FromUserNationID)
        .Json("toUserId", &ClanEventInfo::ToUserID)
        .Json("event", &ClanEventInfo::Event)
        .Json("eventTime", &ClanEventInfo::EventTime);
}

// The key id belongs to the application and userId to the applicant. The key tier fills Grade, and
// LastUpdate starts with a capital, unlike lastUpdate in ClanMemberData.
void ClanUserApplyData::Describe(Members<ClanUserApplyData>& m)
{
    m.Json("id", &ClanUserApplyData::ID)
        .Json("userId", &ClanUserApplyData::UserID)
        .Json("name", &ClanUserApplyData::Name)
        .Json("level", &ClanUserApplyData::Level)
        .Json("nationId", &ClanUserApplyData::Nation)
        .Json("tier", &ClanUserApplyData::Grade)
        .Json("LastUpdate", &ClanUserApplyData::LastUpdate)
        .Json("soulInfos", &ClanUserApplyData::Dic_SoulData);
}

// The author arrives as writeMemberId and writerName, which fill UserID and Name.
void ClanBoardData::Describe(Members<ClanBoardData>& m)
{
    m.Json("id", &ClanBoardData::ID)
        .Json("writeMemberId", &ClanBoardData::UserID)
        .Json("writerName", &ClanBoardData::Name)
        .Json("content", &ClanBoardData::Content);
}

void ClanRankData::Describe(Members<ClanRankData>& m)
{
    m.Json("rank", &ClanRankData::Rank)
        .Json("clanMarkIdx", &ClanRankData::ClanMarkIdx)
        .Json("clanName", &ClanRankData::ClanName)
        .Json("win", &ClanRankData::win)
        .Json("lose", &ClanRankData::lose)
        .Json("tier", &ClanRankData::tier)
        .Json("score", &ClanRankData::score);
}
