#include "battle/handoff/VersusBattleInfos.h"

#include "engine/runtime/Unfinished.h"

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

void ArenaBattleInfo::MoveToMainContents()
{
    Unfinished("arena window");
}

void ColosseumBattleInfo::MoveToMainContents()
{
    Unfinished("colosseum window");
}

void ClanWarBattleInfo::MoveToMainContents()
{
    Unfinished("clan war window");
}

void ClanBattleInfo::MoveToMainContents()
{
    Unfinished("clan window");
}
