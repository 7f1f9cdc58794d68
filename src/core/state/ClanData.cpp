/*
 * Finds a clan member by account id and pairs the fields of the clan records with their JSON keys.
 * The player's clan is described in three layers: ClanInfo builds on ClanMembership, which builds
 * on ClanProfile, and each layer lists only its own fields. ClanData and ClanMemberData stand
 * outside that chain and use some different keys for similar facts, so a key changed in one family
 * does not carry over to the other.
 */
#include "core/state/ClanData.h"

Shared<ClanUserInfo> ClanInfo::FindClanUser(uint64_t userId) const
{
    // The search is linear and projects each entry through its ID, which dereferences the entry,
    // so the roster must hold no null pointers ahead of the match. If an id occurred twice, the
    // first entry would win.
    const auto found = std::ranges::find(ClanUsers, userId, &ClanUserInfo::ID);
    return found == ClanUsers.end() ? nullptr : *found;
}

// Some keys differ from the field names: idx fills Index and isAttend fills Attend, which is an
// int and not a bool.
void ClanUserInfo::Describe(Members<ClanUserInfo>& m)
{
    m.Json("idx", &ClanUserInfo::Index)
        .Json("userId", &ClanUserInfo::ID)
        .Json("name", &ClanUserInfo::Name)
        .Json("nationId", &ClanUserInfo::NationID)
        .Json("grade", &ClanUserInfo::Grade)
        .Json("point", &ClanUserInfo::Point)
        .Json("approveDate", &ClanUserInfo::ApproveDate)
        .Json("soulId", &ClanUserInfo::SoulId)
        .Json("soulLevel", &ClanUserInfo::SoulLevel)
        .Json("soulGrade", &ClanUserInfo::SoulGrade)
        .Json("arenaScore", &ClanUserInfo::ArenaScore)
        .Json("arenaGrade", &ClanUserInfo::ArenaGrade)
        .Json("lastLoginTime", &ClanUserInfo::LastLoginTime)
        .Json("isAttend", &ClanUserInfo::Attend);
}

// ClanMembership and ClanListInfoResponse both build on this list, so a key changed here changes
// for the player's own clan and for the clan lists alike. The creation time is text under
// createAt, while ClanData has a DateTime under createdAt.
void ClanProfile::Describe(Members<ClanProfile>& m)
{
    m.Json("masterId", &ClanProfile::MasterID)
        .Json("masterName", &ClanProfile::MasterName)
        .Json("masterNationId", &ClanProfile::MasterNationID)
        .Json("subMasterId_1", &ClanProfile::SubMasterID_1)
        .Json("subMasterName_1", &ClanProfile::SubMasterName_1)
        .Json("subMasterNationId_1", &ClanProfile::SubMasterNationID_1)
        .Json("subMasterId_2", &ClanProfile::SubMasterID_2)
        .Json("subMasterName_2", &ClanProfile::SubMasterName_2)
        .Json("subMasterNationId_2", &ClanProfile::SubMasterNationID_2)
        .Json("emblemId", &ClanProfile::EmblemID)
        .Json("introduce", &ClanProfile::Introduction)
        .Json("notice", &ClanProfile::Notice)
        .Json("joinRank", &ClanProfile::JoinArenaRank)
        .Json("joinType", &ClanProfile::JoinType)
        .Json("warWinCount", &ClanProfile::WarWinCount)
        .Json("warLoseCount", &ClanProfile::WarLoseCount)
        .Json("createAt", &ClanProfile::CreateTime);
}

// The key point means the player's own points here, in UserClanPoint, whereas in ClanData the same
// key belongs to the clan. Both dates are plain text, unlike the approveDate of ClanUserInfo.
void ClanMembership::Describe(Members<ClanMembership>& m)
{
    m.Base<ClanProfile>()
        .Json("userJoinType", &ClanMembership::UserJoinType)
        .Json("userGrade", &ClanMembership::UserGrade)
        .Json("point", &ClanMembership::UserClanPoint)
        .Json("eventIdx", &ClanMembership::EventIdx)
        .Json("approveDate", &ClanMembership::ApproveDate)
        .Json("withdrawDate", &ClanMembership::WithdrawTime);
}

void ClanInfo::Describe(Members<ClanInfo>& m)
{
    // Naming the base brings in the membership keys and, through them, those of the profile;
    // without it the inherited fields would have no key in this description. The key clanid is all
    // lower case, and JSON names are case sensitive.
    m.Base<ClanMembership>()
        .Json("clanid", &ClanInfo::ID)
        .Json("name", &ClanInfo::Name)
        .Json("clanUsers", &ClanInfo::ClanUsers);
}

// AttendTime is the one optional time, so a member without an attendance can be told apart from
// one with a date. The souls are a map by character type, not a list.
void ClanMemberData::Describe(Members<ClanMemberData>& m)
{
    m.Json("userId", &ClanMemberData::ID)
        .Json("name", &ClanMemberData::Name)
        .Json("level", &ClanMemberData::Level)
        .Json("rank", &ClanMemberData::Rank)
        .Json("tier", &ClanMemberData::Tier)
        .Json("grade", &ClanMemberData::Grade)
        .Json("nationId", &ClanMemberData::Nation)
        .Json("point", &ClanMemberData::Point)
        .Json("clanRaidPoint", &ClanMemberData::RaidPoint)
        .Json("clanRaidTotalPoint", &ClanMemberData::RaidTotalPoint)
        .Json("warJoin", &ClanMemberData::WarJoin)
        .Json("attendReward", &ClanMemberData::AttendReward)
        .Json("attendTime", &ClanMemberData::AttendTime)
        .Json("lastUpdate", &ClanMemberData::LastUpdate)
        .Json("loginTime", &ClanMemberData::LoginTime)
        .Json("closeTime", &ClanMemberData::CloseTime)
        .Json("soulInfos", &ClanMemberData::Dic_SoulData);
}

// The key arenaGrade fills ConditionArenaTier, the condition for joining, while grade is the
// clan's own and avgTier its average. The keys masterInfo, subMasterInfo and myInfo each hold a
// whole ClanMemberData, which brings its own keys; masterName is a separate field beside them and
// is not derived from masterInfo.
void ClanData::Describe(Members<ClanData>& m)
{
    m.Json("id", &ClanData::ID)
        .Json("name", &ClanData::Name)
        .Json("freeJoin", &ClanData::ConditionJoinWay)
        .Json("arenaGrade", &ClanData::ConditionArenaTier)
        .Json("introduce", &ClanData::Introduction)
        .Json("notice", &ClanData::Notice)
        .Json("level", &ClanData::Level)
        .Json("grade", &ClanData::Grade)
        .Json("rank", &ClanData::Rank)
        .Json("point", &ClanData::Point)
        .Json("attendCount", &ClanData::AttendCount)
        .Json("attendRewardCount", &ClanData::AttendRewardCount)
        .Json("emblemId", &ClanData::EmblemID)
        .Json("memberCount", &ClanData::MemberCount)
        .Json("warMode", &ClanData::WarMode)
        .Json("warStatus", &ClanData::WarStatus)
        .Json("warDuelId", &ClanData::WarDuelID)
        .Json("warPoint", &ClanData::WarPoint)
        .Json("totalWarPoint", &ClanData::TotalWarPoint)
        .Json("masterName", &ClanData::MasterName)
        .Json("masterInfo", &ClanData::Master)
        .Json("subMasterInfo", &ClanData::SubMaster)
        .Json("myInfo", &ClanData::MyData)
        .Json("createdAt", &ClanData::CreateTime)
        .Json("updatedAt", &ClanData::UpdateTime)
        .Json("clanRaidTotalPoint", &ClanData::CurrentClanRaidTotalPoint)
        .Json("lastClanRaidTotalPoint", &ClanData::LastClanRaidTotalPoint)
        .Json("avgTier", &ClanData::AverageArenaTier);
}

// This record names the clan as well as giving its id, but identifies the other user by id only.
void ClanEventData::Describe(Members<ClanEventData>& m)
{
    m.Json("clanId", &ClanEventData::ClanID)
        .Json("clanName", &ClanEventData::ClanName)
        .Json("fromUserId", &ClanEventData::FromUserID)
        .Json("event", &ClanEventData::Event)
        .Json("eventTime", &ClanEventData::EventTime);
}
