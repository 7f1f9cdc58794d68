/*
 * Turns a fighter's object into a puppet for the tutorial: it keeps the actor, destroys the
 * fighter component beside it, and asks for the same attack while a target is set.
 */
#include "battle/fighters/TutorialController.h"

#include "battle/bodies/BattleActor.h"
#include "battle/fighters/BattleControllerBase.h"

void TutorialController::OnCreate()
{
    mActor = Get<BattleActor>();
    if (const FighterRef fighter = Get<BattleControllerBase>())
        fighter->DestroyComponent();
}

void TutorialController::SetTarget(const Ref<TutorialController>& target)
{
    mActor->SetTarget(target ? target->Actor() : nullptr);
}

void TutorialController::OnUpdate()
{
    if (mActor && mActor->TargetActor() && mActor->CanUseSkill)
        mActor->SetAnimation(PlayableAnimation::Hash("Attack01"), 1, 0, false);
}
