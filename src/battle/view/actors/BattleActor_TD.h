#pragma once

#include "battle/fighters/PathWalker.h"
#include "battle/view/actors/BattleActor.h"

// The body of a fighter in tower defence as the battle shows it.
class BattleActor_TD : public PathWalker<BattleActor>
{
public:
    static Ref<BattleActor_TD> Install(Object& model) { return Replace<BattleActor_TD>(model); }
};
