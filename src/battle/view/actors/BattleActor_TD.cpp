/*
 * Casts a controller's body to its tower defence actor type.
 */
#include "battle/view/actors/BattleActor_TD.h"

Ref<BattleActor_TD> BattleControllerBase::GetActorTD() const
{
    return Body().As<BattleActor_TD>();
}
