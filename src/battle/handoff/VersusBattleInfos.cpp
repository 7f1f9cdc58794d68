/*
 * Builds the hand-off records of battles against other players from the server's start answers,
 * and recasts a colosseum opponent as an arena one. The arena and older clan conversions turn a
 * team index from 0 into a selected team from 1, so index 2 becomes team 3. The conversions read
 * the opponent's items through its pointer, so the answer must hold an opponent.
 */
#include "battle/handoff/VersusBattleInfos.h"

#include "net/messages/ArenaMessages.h"
#include "net/messages/ClanWarMessages.h"

ColosseumBattleInfo::ColosseumBattleInfo(int16_t battleCount, bool isPractice,
                                         Shared<ColosseumBattleOpponentData> opponentData, std::string battleToken,
                                         SupportedCountry battleCountry, Enumerations::ArenaBattleType battleType)
    : BattleInfoBase(Enumerations::StageType::COLOSSEUM, 0, std::move(battleToken)),
      BattleCount(battleCount),
      IsPractice(isPractice),
      OpponentData(std::move(opponentData)),
      BattleCountry(battleCountry),
      BattleType(battleType)
{
}

// Fills a fresh record, so the stored opponent stays as it is for the other rounds.
Shared<ArenaBattleOpponentData> ColosseumBattleInfo::GetArenaOpponentData(int round) const
{
    auto opponent = MakeShared<ArenaBattleOpponentData>();
    // The cast assigns just the profile that both opponent types share; the round's souls and
    // items follow separately.
    static_cast<OpponentProfile&>(*opponent) = *OpponentData;
    const ColosseumBattleOpponentData::OpponentTeamData& team = GetTeamData(round);
    opponent->List_SoulData = team.List_SoulData;
    opponent->Dic_Item = team.Dic_Item;
    return opponent;
}

// The start answers declare how they hand on to the battle, which defines it here above the pipeline.

Shared<ArenaBattleInfo> NetworkMessages::ArenaStartResponse::ToArenaInfo(uint64_t id, int teamIndex,
                                                                         Enumerations::ArenaBattleType battleType,
                                                                         Enumerations::ArenaTabType tabType,
                                                                         SupportedCountry battleCountry) const
{
    const auto info = MakeShared<ArenaBattleInfo>();
    info->SelectedTeam = teamIndex + 1;
    info->BattleToken = BattleToken;
    info->OpponentID = id;
    info->OpponentData = Opponent;
    info->Dic_OpponentItem = Opponent->Dic_Item;
    info->BattleType = battleType;
    info->TabType = tabType;
    info->Multiplier = Multiplier;
    info->BattleCountry = battleCountry;
    return info;
}

// Takes no team index: the record's constructor has already selected team 1, and the multiplier
// keeps its default of 1.
Shared<ClanWarBattleInfo> NetworkMessages::ResponseClanWarStart::ToAClanWarInfo(uint64_t opponentId) const
{
    const auto info = MakeShared<ClanWarBattleInfo>();
    info->BattleToken = BattleToken;
    info->OpponentID = opponentId;
    info->ClanOpponentData = OpponentInfo;
    info->Dic_ClanOpponentItem = OpponentInfo->Dic_Item;
    info->ClanMatchInfoData = MatchClanInfo;
    return info;
}

Shared<ClanBattleInfo> NetworkMessages::ClanWarStartResponse::ToBattleInfo(int teamIndex) const
{
    const auto info = MakeShared<ClanBattleInfo>();
    info->SelectedTeam = teamIndex + 1;
    info->BattleToken = BattleToken;
    info->OpponentData = Opponent;
    info->Dic_OpponentItem = Opponent->Dic_Item;
    info->Multiplier = Multiplier;
    return info;
}
