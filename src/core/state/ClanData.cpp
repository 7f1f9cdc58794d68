#include "core/state/ClanData.h"

Shared<ClanUserInfo> ClanInfo::FindClanUser(uint64_t userId) const
{
    const auto found = std::ranges::find(ClanUsers, userId, &ClanUserInfo::ID);
    return found == ClanUsers.end() ? nullptr : *found;
}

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

void ClanInfo::Describe(Members<ClanInfo>& m)
{
    m.Json("clanid", &ClanInfo::ID)
        .Json("name", &ClanInfo::Name)
        .Json("masterId", &ClanInfo::MasterID)
        .Json("masterName", &ClanInfo::MasterName)
        .Json("masterNationId", &ClanInfo::MasterNationID)
        .Json("subMasterId_1", &ClanInfo::SubMasterID_1)
        .Json("subMasterName_1", &ClanInfo::SubMasterName_1)
        .Json("subMasterNationId_1", &ClanInfo::SubMasterNationID_1)
        .Json("subMasterId_2", &ClanInfo::SubMasterID_2)
        .Json("subMasterName_2", &ClanInfo::SubMasterName_2)
        .Json("subMasterNationId_2", &ClanInfo::SubMasterNationID_2)
        .Json("emblemId", &ClanInfo::EmblemID)
        .Json("introduce", &ClanInfo::Introduction)
        .Json("notice", &ClanInfo::Notice)
        .Json("joinRank", &ClanInfo::JoinArenaRank)
        .Json("joinType", &ClanInfo::JoinType)
        .Json("warWinCount", &ClanInfo::WarWinCount)
        .Json("warLoseCount", &ClanInfo::WarLoseCount)
        .Json("createAt", &ClanInfo::CreateTime)
        .Json("userJoinType", &ClanInfo::UserJoinType)
        .Json("userGrade", &ClanInfo::UserGrade)
        .Json("point", &ClanInfo::UserClanPoint)
        .Json("eventIdx", &ClanInfo::EventIdx)
        .Json("approveDate", &ClanInfo::ApproveDate)
        .Json("withdrawDate", &ClanInfo::WithdrawTime)
        .Json("clanUsers", &ClanInfo::ClanUsers);
}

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

void ClanEventData::Describe(Members<ClanEventData>& m)
{
    m.Json("clanId", &ClanEventData::ClanID)
        .Json("clanName", &ClanEventData::ClanName)
        .Json("fromUserId", &ClanEventData::FromUserID)
        .Json("event", &ClanEventData::Event)
        .Json("eventTime", &ClanEventData::EventTime);
}
