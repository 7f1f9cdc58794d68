/*
 * Binds the arena, colosseum and nation records to their JSON keys, and makes the reduced copy of
 * an opponent that a replay needs. The two battle opponent types register the keys of their common
 * profile through Base and then add their own. Nested team and user types describe themselves,
 * which lets the outer records bind them as single members.
 */
#include "core/state/ArenaRecords.h"

Shared<ArenaBattleOpponentData> ArenaBattleOpponentData::CloneDataForReplay() const
{
    // Starts from a fresh object, so the id, counts, grade, souls and items stay zero or empty. A
    // field added to the opponent reaches the copy only if it is also assigned here.
    const auto clone = MakeShared<ArenaBattleOpponentData>();
    clone->Name = Name;
    clone->level = level;
    clone->Nation = Nation;
    return clone;
}

void ArenaRankData::Describe(Members<ArenaRankData>& m)
{
    // `characters` fills a vector here but a SoulMap in the opponent records, so the bindings are
    // not interchangeable.
    m.Json("win", &ArenaRankData::WinCount)
        .Json("lose", &ArenaRankData::LoseCount)
        .Json("grade", &ArenaRankData::Grade)
        .Json("exp", &ArenaRankData::Exp)
        .Json("rank", &ArenaRankData::Rank)
        .Json("worldRank", &ArenaRankData::WorldRank)
        .Json("id", &ArenaRankData::Id)
        .Json("name", &ArenaRankData::UserName)
        .Json("level", &ArenaRankData::UserLevel)
        .Json("nationId", &ArenaRankData::Nation)
        .Json("characters", &ArenaRankData::List_SoulTeamInfo);
}

void ArenaOpponentData::Describe(Members<ArenaOpponentData>& m)
{
    // This type does not derive from OpponentProfile, so a changed key there has to be repeated
    // here.
    m.Json("id", &ArenaOpponentData::Id)
        .Json("name", &ArenaOpponentData::Name)
        .Json("result", &ArenaOpponentData::Result)
        .Json("level", &ArenaOpponentData::Level)
        .Json("win", &ArenaOpponentData::WinCount)
        .Json("lose", &ArenaOpponentData::LoseCount)
        .Json("draw", &ArenaOpponentData::DrawCount)
        .Json("exp", &ArenaOpponentData::Exp)
        .Json("grade", &ArenaOpponentData::Grade)
        .Json("characters", &ArenaOpponentData::List_SoulData)
        .Json("nationId", &ArenaOpponentData::Nation);
}

void OpponentProfile::Describe(Members<OpponentProfile>& m)
{
    // Both battle opponent types take in these keys, so a change here alters both.
    m.Json("id", &OpponentProfile::id)
        .Json("name", &OpponentProfile::Name)
        .Json("level", &OpponentProfile::level)
        .Json("win", &OpponentProfile::win)
        .Json("lose", &OpponentProfile::lose)
        .Json("nationId", &OpponentProfile::Nation)
        .Json("exp", &OpponentProfile::Exp)
        .Json("grade", &OpponentProfile::Grade);
}

void ArenaBattleOpponentData::Describe(Members<ArenaBattleOpponentData>& m)
{
    // IsHaveMonthItem has no key, so it stays false until code sets it.
    m.Base<OpponentProfile>()
        .Json("characters", &ArenaBattleOpponentData::List_SoulData)
        .Json("items", &ArenaBattleOpponentData::Dic_Item);
}

void ColosseumBattleOpponentData::OpponentTeamData::Describe(Members<OpponentTeamData>& m)
{
    // The same two keys as in ArenaBattleOpponentData, but inside each element of `teamInfo`.
    m.Json("characters", &ColosseumBattleOpponentData::OpponentTeamData::List_SoulData)
        .Json("items", &ColosseumBattleOpponentData::OpponentTeamData::Dic_Item);
}

void ColosseumBattleOpponentData::Describe(Members<ColosseumBattleOpponentData>& m)
{
    m.Base<OpponentProfile>().Json("teamInfo", &ColosseumBattleOpponentData::TeamDatas);
}

void ArenaBattleRecordData::TeamInfo::Describe(Members<TeamInfo>& m)
{
    m.Json("characters", &ArenaBattleRecordData::TeamInfo::Souls);
}

void ArenaBattleRecordData::UserInfo::Describe(Members<UserInfo>& m)
{
    // A single team under `characters` and a list under `teamInfo` are bound side by side, as the
    // record covers both the arena and the colosseum.
    m.Json("id", &ArenaBattleRecordData::UserInfo::Id)
        .Json("name", &ArenaBattleRecordData::UserInfo::Name)
        .Json("level", &ArenaBattleRecordData::UserInfo::Level)
        .Json("nationId", &ArenaBattleRecordData::UserInfo::Nation)
        .Json("grade", &ArenaBattleRecordData::UserInfo::Grade)
        .Json("exp", &ArenaBattleRecordData::UserInfo::Exp)
        .Json("characters", &ArenaBattleRecordData::UserInfo::Souls)
        .Json("teamInfo", &ArenaBattleRecordData::UserInfo::Teams);
}

void ArenaBattleRecordData::Describe(Members<ArenaBattleRecordData>& m)
{
    // `win` is a flag here, while in the opponent types it is a count. IsColosseum has no key, so
    // the JSON does not set it. Both user infos are null until filled.
    m.Json("id", &ArenaBattleRecordData::Id)
        .Json("battleType", &ArenaBattleRecordData::BattleType)
        .Json("win", &ArenaBattleRecordData::Win)
        .Json("opponentInfo", &ArenaBattleRecordData::OpponentInfo)
        .Json("date", &ArenaBattleRecordData::DateTime)
        .Json("canRevenge", &ArenaBattleRecordData::CanRevenge)
        .Json("winner", &ArenaBattleRecordData::Winner)
        .Json("offenserInfo", &ArenaBattleRecordData::OffenserInfo)
        .Json("replayData", &ArenaBattleRecordData::ReplayData);
}

void WorldBattleRecordData::Describe(Members<WorldBattleRecordData>& m)
{
    // The two nations share a type, so swapping their keys would still compile but reverse the
    // record.
    m.Json("targetNationId", &WorldBattleRecordData::TargetNation)
        .Json("otherNationId", &WorldBattleRecordData::OtherNation)
        .Json("win", &WorldBattleRecordData::WinPoint)
        .Json("lose", &WorldBattleRecordData::LosePoint);
}
