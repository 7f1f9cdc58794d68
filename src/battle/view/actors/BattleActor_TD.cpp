#include "battle/view/actors/BattleActor_TD.h"

#include "battle/fighters/BattleControllerBase.h"
#include "engine/runtime/Unfinished.h"

void BattleActor_TD::OnStart()
{
    Unfinished("tower-defence paths and movement");
}

Ref<BattleActor_TD> BattleActor_TD::Install(Object& model)
{
    if (const Ref<BattleActor> body = model.Get<BattleActor>())
        body->DestroyComponentNow();
    return model.Add<BattleActor_TD>();
}

void BattleActor_TD::PathPause(bool pause)
{
    isRunAnimation = !pause;
    if (pause)
        mPath.Pause();
    else
        mPath.Resume();
}

void BattleActor_TD::SetTarget(Ref<BattleActor> target)
{
    BattleActor::SetTarget(Controller && Controller->IsPlayer ? std::move(target) : nullptr);
}
