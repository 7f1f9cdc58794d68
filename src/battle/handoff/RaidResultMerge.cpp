/*
 * Applies a raid's end answer by the pending hand-off's type; with no hand-off it goes to the
 * clan.
 */
#include "battle/handoff/BattleInfoBase.h"
#include "core/app/GameInstance.h"
#include "net/messages/RaidMessages.h"

void NetworkMessages::RaidEndResultResponse::Apply() const
{
    const auto& next = GameInstance::NextBattleInfo();
    if (next && next->Type == Enumerations::StageType::FRIENDRAID)
        return ApplyFriend();
    ApplyClan();
}
