/*
 * Writes clan war answers into the player's data and ties message members to JSON keys. The lobby
 * answer rebuilds the war team and the panel record, and a later team change updates both. A team
 * change or a join switch is applied from the request, since the values to keep are those that
 * were sent. The Apply methods dereference DataManager::UserData(), so the player's data must
 * exist before one of them runs.
 */
#include "net/messages/ClanWarMessages.h"

#include "core/state/ClanData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "net/messages/Merges.h"

using namespace NetworkMessages;

// Stores the sent team under "1" even when no lobby panel has been loaded; the panel is touched
// only if it exists. Other keys of ClanParties stay as they are, unlike in
// ResponseClanWarInfo::Apply, which replaces the whole map.
void RequestClanWarSetParty::Apply() const
{
    UserData& user = *DataManager::UserData();
    auto party = MakeShared<PartyData>();
    party->SetClanParty(Party);
    user.ClanParties["1"] = party;
    // Both pointers are tested because there may be no panel yet, or a panel without party info.
    if (const Shared<ClanWarInfoData>& lobby = user.ClanWarPanelInfo; lobby && lobby->PartyInfo)
        user.ClanWarPanelInfo = Merges::Changed(lobby, [&](ClanWarInfoData& info) {
            // The change is nested: the changed PartyInfo goes into the panel record, and the
            // changed panel record goes into the player's data. Just the power is set here; the
            // ids of the team went into ClanParties above.
            info.PartyInfo = Merges::Changed(info.PartyInfo, [&](::PartyInfo& shown) { shown.cp = Cp; });
        });
}

// Takes Mode from the request, not from the answer's field of the same name. MyClan is
// dereferenced, so the player must be in a clan whose record is loaded.
void ClanWarJoinCheckRequest::Apply() const
{
    UserData& user = *DataManager::UserData();
    const ClanInfo& mine = *user.MyClan;
    // Tests the id as well as the pointer, since user.Clan could hold another clan's record. With
    // MyClan id 9, a record of id 5 is replaced, while one of id 9 is kept with its other fields.
    if (!user.Clan || user.Clan->ID != mine.ID)
    {
        // Just the id and the name are taken from MyClan; the other fields keep the defaults of
        // ClanData.
        auto kept = MakeShared<ClanData>();
        kept->ID = mine.ID;
        kept->Name = mine.Name;
        user.Clan = std::move(kept);
    }
    // Has to come after the block above, which makes sure that there is a record to change and
    // that it is the player's own clan.
    user.Clan = Merges::Changed(user.Clan, [&](ClanData& clan) { clan.WarMode = Mode; });
}

// Replaces both the team map and the panel record as a whole, so nothing from an earlier lobby
// answer survives in them.
void ResponseClanWarInfo::Apply() const
{
    UserData& user = *DataManager::UserData();
    const auto party = MakeShared<PartyData>();
    // Without party info the team is set from an empty list, so key "1" still exists and holds a
    // party.
    party->SetClanParty(PartyInfo ? PartyInfo->SoulIds() : std::vector<int>());
    user.ClanParties = {{"1", party}};
    // The answer counts ranks from 0 and the panel from 1: rank 0 is stored as 1, rank 11 as 12.
    // The first five arguments are ints in another order than the fields are declared in, so a
    // swapped pair would compile unnoticed.
    user.ClanWarPanelInfo = MakeShared<ClanWarInfoData>(ClanRankTier, ClanRank + 1, ClanRankCount, MaxAttendCount,
                                                        ClanScore, ClanwarInfo, PartyInfo);
}

void ResponseClanWarInfo::Describe(Members<ResponseClanWarInfo>& m)
{
    m.Json("clanRankTier", &ResponseClanWarInfo::ClanRankTier)
        .Json("clanRank", &ResponseClanWarInfo::ClanRank)
        .Json("clanScore", &ResponseClanWarInfo::ClanScore)
        .Json("clanRankCount", &ResponseClanWarInfo::ClanRankCount)
        .Json("maxAttendCount", &ResponseClanWarInfo::MaxAttendCount)
        .Json("clanWarInfo", &ResponseClanWarInfo::ClanwarInfo)
        .Json("partyInfo", &ResponseClanWarInfo::PartyInfo);
}

void ResponseClanUserList::Describe(Members<ResponseClanUserList>& m)
{
    m.Json("userList", &ResponseClanUserList::UserList);
}

void ResponseClanTeamSetting::Describe(Members<ResponseClanTeamSetting>& m)
{
    m.Json("setUserCount", &ResponseClanTeamSetting::SetUserCount)
        .Json("warInclude", &ResponseClanTeamSetting::WarInclude)
        .Json("includeUserIds", &ResponseClanTeamSetting::IncludeUserIds);
}

void RequestClanWarSetting_modifiy::Describe(Members<RequestClanWarSetting_modifiy>& m)
{
    // The count goes out as "userCount" but comes back as "setUserCount"; the other two keys match
    // those of the answer.
    m.Json("userCount", &RequestClanWarSetting_modifiy::UserCount)
        .Json("warInclude", &RequestClanWarSetting_modifiy::WarInclude)
        .Json("includeUserIds", &RequestClanWarSetting_modifiy::IncludeUserIds);
}

void ResponseClanWarSetReady::Describe(Members<ResponseClanWarSetReady>& m)
{
    m.Json("setReady", &ResponseClanWarSetReady::SetReady);
}

void RequestClanWarSetReady::Describe(Members<RequestClanWarSetReady>& m)
{
    m.Json("ready", &RequestClanWarSetReady::Ready);
}

void RequestClanWarSetParty::Describe(Members<RequestClanWarSetParty>& m)
{
    m.Json("cp", &RequestClanWarSetParty::Cp).Json("party", &RequestClanWarSetParty::Party);
}

void ResponseClanRankList::Describe(Members<ResponseClanRankList>& m)
{
    m.Json("clanRankTier", &ResponseClanRankList::ClanRankTier)
        .Json("clanRank", &ResponseClanRankList::ClanRank)
        .Json("clanScore", &ResponseClanRankList::ClanScore)
        .Json("clanRankList", &ResponseClanRankList::ClanRankList);
}

void ResponseClanWarBattleInfo::Describe(Members<ResponseClanWarBattleInfo>& m)
{
    m.Json("clanWinCount", &ResponseClanWarBattleInfo::ClanWinCount)
        .Json("clanLoseCount", &ResponseClanWarBattleInfo::ClanLoseCount)
        .Json("userAtkCount", &ResponseClanWarBattleInfo::UserAtkCount)
        .Json("matchClanId", &ResponseClanWarBattleInfo::MatchClanId)
        .Json("matchClanName", &ResponseClanWarBattleInfo::MatchClanName)
        .Json("matchWinCount", &ResponseClanWarBattleInfo::MatchWinCount)
        .Json("matchLoseCount", &ResponseClanWarBattleInfo::MatchLoseCount)
        .Json("isUnearnedWin", &ResponseClanWarBattleInfo::IsUnearnedWin);
}

void ResponseClanWarPersonalRecode::Describe(Members<ResponseClanWarPersonalRecode>& m)
{
    // This key is all lower case, unlike "userList" or "battleHistory".
    m.Json("userhistory", &ResponseClanWarPersonalRecode::UserHistory);
}

void ResponseClanOppenentUserList::Describe(Members<ResponseClanOppenentUserList>& m)
{
    m.Json("matchClanId", &ResponseClanOppenentUserList::MatchClanId)
        .Json("matchClanName", &ResponseClanOppenentUserList::MatchClanName)
        .Json("opponentList", &ResponseClanOppenentUserList::OpponentList);
}

void ResponseClanWarStart::Describe(Members<ResponseClanWarStart>& m)
{
    m.Json("atkCount", &ResponseClanWarStart::AtkCount)
        .Json("battleToken", &ResponseClanWarStart::BattleToken)
        .Json("opponentInfo", &ResponseClanWarStart::OpponentInfo)
        .Json("matchClanInfo", &ResponseClanWarStart::MatchClanInfo);
}

void RequestClanWarStart::Describe(Members<RequestClanWarStart>& m)
{
    m.Json("targetUserId", &RequestClanWarStart::TargetUserId);
}

void ResponseClanWarEnd::Describe(Members<ResponseClanWarEnd>& m)
{
    m.Json("winCount", &ResponseClanWarEnd::WinCount).Json("loseCount", &ResponseClanWarEnd::LoseCount);
}

void RequestClanWarEnd::Describe(Members<RequestClanWarEnd>& m)
{
    m.Json("battleToken", &RequestClanWarEnd::BattleToken).Json("battleResult", &RequestClanWarEnd::BattleResult);
}

void ResponseClanWarHistory::Describe(Members<ResponseClanWarHistory>& m)
{
    m.Json("battleHistory", &ResponseClanWarHistory::BattleHistory);
}

void ClanWarJoinCheckResponse::Describe(Members<ClanWarJoinCheckResponse>& m)
{
    m.Json("result", &ClanWarJoinCheckResponse::Result).Json("mode", &ClanWarJoinCheckResponse::Mode);
}

void ClanWarJoinCheckRequest::Describe(Members<ClanWarJoinCheckRequest>& m)
{
    m.Json("mode", &ClanWarJoinCheckRequest::Mode);
}

void ClanWarInfoResponse::Describe(Members<ClanWarInfoResponse>& m)
{
    m.Json("warStatus", &ClanWarInfoResponse::WarStatus)
        .Json("warLimitTime", &ClanWarInfoResponse::WarLimitTime)
        .Json("isStart", &ClanWarInfoResponse::IsStart)
        .Json("warGetPoint", &ClanWarInfoResponse::WarGetPoint)
        .Json("warWinCount", &ClanWarInfoResponse::WarWinCount)
        .Json("warLoseCount", &ClanWarInfoResponse::WarLoseCount)
        .Json("atkClan", &ClanWarInfoResponse::AtkClan)
        .Json("defClan", &ClanWarInfoResponse::DefClan)
        .Json("warList", &ClanWarInfoResponse::WarList);
}

void ClanWarMatchResponse::Describe(Members<ClanWarMatchResponse>& m)
{
    m.Json("result", &ClanWarMatchResponse::Result).Json("warDuelId", &ClanWarMatchResponse::WarDuelId);
}

void ClanWarMatchRequest::Describe(Members<ClanWarMatchRequest>& m)
{
    m.Json("limitTime", &ClanWarMatchRequest::LimitTime);
}

void ClanWarStartResponse::Describe(Members<ClanWarStartResponse>& m)
{
    m.Json("battleToken", &ClanWarStartResponse::BattleToken)
        .Json("quests", &ClanWarStartResponse::ModifiedQuests)
        .Json("opponent", &ClanWarStartResponse::Opponent)
        .Json("damageMultiplier", &ClanWarStartResponse::Multiplier);
}

void ClanWarEndResponse::Describe(Members<ClanWarEndResponse>& m)
{
    m.Json("getPoint", &ClanWarEndResponse::GetPoint)
        .Json("clanWarPoint", &ClanWarEndResponse::ClanWarPoint)
        .Json("clanWarTotalPoint", &ClanWarEndResponse::ClanWarTotalPoint);
}

void ClanWarEndRequest::Describe(Members<ClanWarEndRequest>& m)
{
    m.Json("battleToken", &ClanWarEndRequest::BattleToken)
        .Json("replayData", &ClanWarEndRequest::ReplayData)
        .Json("resultClanWar", &ClanWarEndRequest::ResultClanWar);
}
