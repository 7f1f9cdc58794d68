/*
 * Turns a fighter's model into a puppet by destroying its controller and keeping its actor, which
 * then mimes attacks whenever it has a target and can use a skill.
 */
#include "battle/story/TutorialController.h"

#include "battle/fighters/BattleControllerBase.h"
#include "battle/view/actors/BattleActor.h"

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
        mActor->SetAnimation(PlayableAnimation::AnimationHash("Attack01"));
}
