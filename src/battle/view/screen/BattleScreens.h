#pragma once

#include "engine/runtime/OpenerSlot.h"
#include "net/messages/BattleEndMessages.h"
#include "ui/window/ResultWindow.h"

class BattleGroup;
struct ColosseumBattleInfo;

// The screens above the battle that the battle screen opens. Each fills its slot beside itself; the battle's popup
// linker loads them.
struct BattleScreens
{
    static inline OpenerSlot<void()> ChatOpener{"the chat"};
    // The end of a story stage or a daily dungeon. The souls are the team's as they were before the answer's merge; a
    // daily dungeon's result is no stage.
    static inline OpenerSlot<WindowResult<>(Shared<NetworkMessages::BattleEndResponse::ApplyResult> outcome,
                                            std::vector<Shared<BaseSoulData>> team, bool isWin, bool isStage,
                                            Shared<BattleGroup> battle)>
        StageResultOpener{"the stage result"};
    // The tips after a defeat; answers whether the player chose one to follow.
    static inline OpenerSlot<WindowResult<bool>()> DefeatedTipOpener{"the defeat tips"};
    // The colosseum's next round, behind its versus screen; and the match's result once it is decided.
    static inline OpenerSlot<void()> ColosseumRoundOpener{"the versus loading screen between colosseum rounds"};
    static inline OpenerSlot<void(Shared<ColosseumBattleInfo> match)> ColosseumResultOpener{"colosseum result popup"};
};
