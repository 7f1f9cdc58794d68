/*
 * Ties the members of the clan raid messages to their JSON keys. The keys are the contract with
 * the server and the member names are not, so a member can be renamed freely but a key cannot. The
 * one key "raidId" serves members spelled RaidID, ID and RaidId.
 */
#include "net/messages/ClanRaidMessages.h"

using namespace NetworkMessages;

void ContentsStatusResponse::Describe(Members<ContentsStatusResponse>& m)
{
    m.Json("arena_status", &ContentsStatusResponse::ArenaStatus)
        .Json("clan_raid_status", &ContentsStatusResponse::ClanRaidStatus);
}

void ClanRaidInfoResponse::Describe(Members<ClanRaidInfoResponse>& m)
{
    m.Json("clanRaidMyRank", &ClanRaidInfoResponse::MyRank).Json("clanRaidInfo", &ClanRaidInfoResponse::ClanRaidInfo);
}

void ClanRaidStartRequest::Describe(Members<ClanRaidStartRequest>& m)
{
    m.Json("teamPos", &ClanRaidStartRequest::TeamIndex).Json("raidId", &ClanRaidStartRequest::RaidID);
}

void ClanRaidSweepResultRequest::Describe(Members<ClanRaidSweepResultRequest>& m)
{
    m.Json("raidId", &ClanRaidSweepResultRequest::ID);
}

void ClanRaidMemberRankingRequest::Describe(Members<ClanRaidMemberRankingRequest>& m)
{
    m.Json("raidId", &ClanRaidMemberRankingRequest::RaidId);
}

void ClanRaidTotalClanRankListResponse::Describe(Members<ClanRaidTotalClanRankListResponse>& m)
{
    m.Json("raidRank", &ClanRaidTotalClanRankListResponse::List_RankData);
}
