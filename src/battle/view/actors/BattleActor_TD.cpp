#include "battle/view/actors/BattleActor_TD.h"

#include "battle/fighters/PlayableAnimator.h"
#include "battle/fighters/TowerDefenceFighters.h"
#include "core/log/Debug.h"

namespace
{
constexpr float kLookAhead = 0.01f;
} // namespace

Ref<BattleActor_TD> BattleActor_TD::Install(Object& model)
{
    if (const Ref<BattleActor> body = model.Get<BattleActor>())
        body->DestroyComponentNow();
    return model.Add<BattleActor_TD>();
}

void BattleActor_TD::SetupPath(const WaypointPath& path, float timeScale)
{
    // A movement left from an earlier life of a pooled monster must not go on.
    mPath.Kill();
    Owner().SetPosition(path.PointAt(0));
    mPath = Tween::FollowPath(Owner(), path, path.Length(), kLookAhead)
                .SetEase(Ease::Linear)
                .SetTimeScale(timeScale)
                .OnComplete([self = Ref(this)] {
                    if (self)
                        self->CompletePath();
                });
    isRunAnimation = true;
    isKnockback = false;
}

void BattleActor_TD::PathPause(bool pause)
{
    isRunAnimation = !pause;
    if (pause)
        mPath.Pause();
    else
        mPath.Resume();
}

void BattleActor_TD::CompletePath()
{
    Debug::Log("CompletePath : " + Owner().Name());
    if (const auto monster = Controller.As<MonsterController_TD>())
        monster->TDMonsterGoal();
}

void BattleActor_TD::SetTarget(Ref<FighterBody> target)
{
    BattleActor::SetTarget(Controller && Controller->IsPlayer ? std::move(target) : nullptr);
}

void BattleActor_TD::OnUpdate()
{
    if (!Controller)
        return;
    const auto soul = Controller.As<SoulController_TD>();
    const bool isSummoned = Controller->IsSummoned();
    if (Controller->IsPlayer && !isSummoned && !(soul && soul->IsInFormationTD))
        return;
    if (Controller->IsDead() && isRunAnimation)
    {
        mPath.Pause();
        isRunAnimation = false;
        return;
    }
    if (isSummoned)
    {
        // Summoned fighters walk as anywhere else, only with no field to keep them in.
        RefreshPermissions();
        const Heading heading = ChooseHeading();
        HandleBaseLayerAnimations(heading.ShouldMove && CanMove);
        const Vec3 velocity = Steer(heading);
        if (CanRotate() && !IsStunned)
            RotateCharacter(LookDirection);
        Owner().SetPosition(NextPosition(velocity));
    }
    else if (Controller->IsPlayer)
    {
        RefreshPermissions();
        const Heading heading = ChooseHeading();
        Steer(heading);
        if (CanRotate() && !IsStunned)
            RotateCharacter(LookDirection);
    }
    else
    {
        RefreshPermissions();
        HandleBaseLayerAnimations(isRunAnimation);
    }
    mPushVector = Vec3(0);
    if (isKnockback && !Animator->DefaultLayer.IsPlaying())
    {
        isKnockback = false;
        PathPause(false);
    }
}

Ref<BattleActor_TD> BattleControllerBase::GetActorTD() const
{
    return Body().As<BattleActor_TD>();
}
