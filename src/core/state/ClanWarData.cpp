/*
 * Pairs the records of the clan war, and of the older clan battle, with their JSON keys. PartyInfo
 * and ClanWarUserData build on ClanWarTeam, so the soul slots and battle power are listed once for
 * both. A few fields have no key on purpose of use elsewhere: they keep their header defaults
 * until other code sets them.
 */
#include "core/state/ClanWarData.h"

// Both day keys hold lists of weekday numbers, so a readyDay of [1, 2] means Monday and Tuesday.
void ClanWarInfo::Describe(Members<ClanWarInfo>& m)
{
    m.Json("seasonNo", &ClanWarInfo::SeasonNo)
        .Json("userCount", &ClanWarInfo::UserCnt)
        .Json("warInclude", &ClanWarInfo::WarInclude)
        .Json("winCount", &ClanWarInfo::WinCnt)
        .Json("loseCount", &ClanWarInfo::LoseCnt)
        .Json("readyDay", &ClanWarInfo::ReadyDay)
        .Json("battleDay", &ClanWarInfo::BattleDay)
        .Json("seasonBeginDate", &ClanWarInfo::SeasonBeginDate)
        .Json("seasonEndDate", &ClanWarInfo::SeasonEndDate);
}

// The slots are five numbered keys, not an array. SoulIds() gathers them in this same order and
// keeps slots that are 0, so its result has five entries even for a partly filled team.
void ClanWarTeam::Describe(Members<ClanWarTeam>& m)
{
    m.Json("soul_1", &ClanWarTeam::SoulId_1)
        .Json("soul_2", &ClanWarTeam::SoulId_2)
        .Json("soul_3", &ClanWarTeam::SoulId_3)
        .Json("soul_4", &ClanWarTeam::SoulId_4)
        .Json("soul_5", &ClanWarTeam::SoulId_5)
        .Json("cp", &ClanWarTeam::cp);
}

void PartyInfo::Describe(Members<PartyInfo>& m)
{
    m.Base<ClanWarTeam>().Json("isReady", &PartyInfo::Ready).Json("warInclude", &PartyInfo::warInclude);
}

// These are the elements of protoInfo in ClanWarUserData.
void ClanSoulData::Describe(Members<ClanSoulData>& m)
{
    m.Json("protoId", &ClanSoulData::ProtoId).Json("level", &ClanSoulData::Level).Json("grade", &ClanSoulData::Grade);
}

// IsSelect has no key, so it starts false and is not part of the exchanged data. The protoInfo
// list gives level and grade for souls, while the inherited slots hold ids alone.
void ClanWarUserData::Describe(Members<ClanWarUserData>& m)
{
    m.Base<ClanWarTeam>()
        .Json("userId", &ClanWarUserData::UserId)
        .Json("name", &ClanWarUserData::name)
        .Json("nationId", &ClanWarUserData::nationid)
        .Json("grade", &ClanWarUserData::grade)
        .Json("isReady", &ClanWarUserData::isReady)
        .Json("warInclude", &ClanWarUserData::warinclude)
        .Json("defCount", &ClanWarUserData::DefCnt)
        .Json("lastPlayDate", &ClanWarUserData::LastPlayDate)
        .Json("protoInfo", &ClanWarUserData::listSoulData);
}

// This type does not build on ClanWarTeam, so it lists cp itself and shows only the leading soul,
// not the team.
void ClanWarOppenentData::Describe(Members<ClanWarOppenentData>& m)
{
    m.Json("userId", &ClanWarOppenentData::UserId)
        .Json("leaderSoulId", &ClanWarOppenentData::leadersoulId)
        .Json("level", &ClanWarOppenentData::Level)
        .Json("grade", &ClanWarOppenentData::Grade)
        .Json("cp", &ClanWarOppenentData::Cp)
        .Json("defCount", &ClanWarOppenentData::DefCnt);
}

// ClanRank is left out: it stays 0 until the rows are numbered. The key clanRankTier fills
// ClanTier, which is not a position in the ranking.
void ClanRankListData::Describe(Members<ClanRankListData>& m)
{
    m.Json("clanId", &ClanRankListData::ClanId)
        .Json("name", &ClanRankListData::Name)
        .Json("emblemId", &ClanRankListData::EmblemId)
        .Json("winCount", &ClanRankListData::WinCnt)
        .Json("loseCount", &ClanRankListData::LoseCnt)
        .Json("clanRankTier", &ClanRankListData::ClanTier)
        .Json("clanScore", &ClanRankListData::ClanScore);
}

// The prefix o_ marks the opposing player; the keys without it belong to the player or to the
// battle.
void ClanWarPersonalData::Describe(Members<ClanWarPersonalData>& m)
{
    m.Json("userId", &ClanWarPersonalData::UserId)
        .Json("userName", &ClanWarPersonalData::UserName)
        .Json("o_userId", &ClanWarPersonalData::OtherId)
        .Json("o_userName", &ClanWarPersonalData::OtherName)
        .Json("battleResult", &ClanWarPersonalData::BattleResult)
        .Json("date", &ClanWarPersonalData::BattleDate);
}

// The o_ keys describe the opposing clan. BattleResult defaults to 0, which also stands for a
// draw, so a record whose result was never filled in reads as a draw.
void ClanBattleRecordData::Describe(Members<ClanBattleRecordData>& m)
{
    m.Json("battleScore", &ClanBattleRecordData::BattleScore)
        .Json("rankTier", &ClanBattleRecordData::RankTier)
        .Json("o_clanId", &ClanBattleRecordData::otherClanId)
        .Json("o_clanName", &ClanBattleRecordData::OtherClanName)
        .Json("o_battleScore", &ClanBattleRecordData::otherBattleScore)
        .Json("o_rankTier", &ClanBattleRecordData::otherRankTier)
        .Json("seasonNo", &ClanBattleRecordData::SeasonNo)
        .Json("battleResult", &ClanBattleRecordData::BattleResult)
        .Json("battleDate", &ClanBattleRecordData::BattleDate);
}

// Grade has no key and so keeps its default of 1, not 0, unless other code sets it.
void ClanBattleOpponentData::Describe(Members<ClanBattleOpponentData>& m)
{
    m.Json("id", &ClanBattleOpponentData::id)
        .Json("name", &ClanBattleOpponentData::Name)
        .Json("level", &ClanBattleOpponentData::level)
        .Json("nationId", &ClanBattleOpponentData::Nation)
        .Json("characters", &ClanBattleOpponentData::List_SoulData)
        .Json("items", &ClanBattleOpponentData::Dic_Item);
}

// Every key carries the prefix matchClan, which the field names drop.
void ClanMatchInfo::Describe(Members<ClanMatchInfo>& m)
{
    m.Json("matchClanId", &ClanMatchInfo::ClanId)
        .Json("matchClanName", &ClanMatchInfo::ClanName)
        .Json("matchClanEmblemId", &ClanMatchInfo::ClanEmblemid)
        .Json("matchClanRankTier", &ClanMatchInfo::ClanTier);
}

// One description serves both atkUserInfo and defUserInfo, so a key changed here changes for
// attacker and defender together.
void ClanBattleData::UserInfo::Describe(Members<UserInfo>& m)
{
    m.Json("id", &ClanBattleData::UserInfo::UserID)
        .Json("name", &ClanBattleData::UserInfo::Name)
        .Json("level", &ClanBattleData::UserInfo::Level)
        .Json("nationId", &ClanBattleData::UserInfo::Nation);
}

// Each side is spread over three keys: user info, grade and souls. A field added for one side
// needs its twin under the other prefix to keep them parallel. The winner and the replay are plain
// text, not interpreted here.
void ClanBattleData::Describe(Members<ClanBattleData>& m)
{
    m.Json("atkUserInfo", &ClanBattleData::AtkUserInfo)
        .Json("defUserInfo", &ClanBattleData::DefUserInfo)
        .Json("atkGrade", &ClanBattleData::AtkGrade)
        .Json("defGrade", &ClanBattleData::DefGrade)
        .Json("atkSoulInfos", &ClanBattleData::AtkSoulInfos)
        .Json("defSoulInfos", &ClanBattleData::DefSoulInfos)
        .Json("winner", &ClanBattleData::Winner)
        .Json("replayData", &ClanBattleData::ReplayData);
}

// The key titleId fills TitleSoulId, and characters holds the team as a SoulMap.
void ClanBattleReadyData::Describe(Members<ClanBattleReadyData>& m)
{
    m.Json("titleId", &ClanBattleReadyData::TitleSoulId)
        .Json("nationId", &ClanBattleReadyData::Nation)
        .Json("name", &ClanBattleReadyData::Name)
        .Json("characters", &ClanBattleReadyData::List_SoulTeamInfo);
}
