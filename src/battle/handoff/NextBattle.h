#pragma once

#include "battle/handoff/BattleInfoBase.h"
#include "core/app/GameInstance.h"

namespace NextBattle
{
// The battle's hand-off record when it is of that class, else null.
template <class Info>
Info* As()
{
    return dynamic_cast<Info*>(GameInstance::NextBattleInfo().get());
}
} // namespace NextBattle
