#pragma once

#include "battle/fighters/BattleBody.h"
#include "battle/fighters/TowerDefenceFighters.h"
#include "core/log/Debug.h"
#include "engine/anim/Tween.h"

// A fighter's body in tower defence, where enemies follow a path and chase nobody. `Body` is the body that it walks
// with: the rules' own, or the view's.
template <class Body>
class PathWalker : public Body
{
public:
    // The movement along the path is running.
    bool isRunAnimation = false;
    // A knock-back has interrupted it.
    bool isKnockback = false;

    // Takes the place of the model's own body, if it has one.
    static Ref<PathWalker> Install(Object& model) { return Replace<PathWalker>(model); }

    // Walks the path at its own time scale, `timeScale` units a second of battle time.
    bool WalksPath() const override { return true; }
    void SetupPath(const WaypointPath& path, float timeScale) override;
    void PathPause(bool pause) override;
    void HoldForKnockback() override
    {
        isKnockback = true;
        PathPause(true);
    }
    // At the end of the path: the monster has reached the goal.
    void CompletePath();
    void SetTarget(Ref<FighterBody> target) override
    {
        Body::SetTarget(this->Controller && this->Controller->IsPlayer ? std::move(target) : nullptr);
    }

protected:
    // The walker keeps the size and the weight that the template gave the body.
    template <class Walker>
    static Ref<Walker> Replace(Object& model)
    {
        const Ref<Body> body = model.Get<Body>();
        if (!body)
            return model.Add<Walker>();
        const float radius = body->Radius(), weight = body->Weight;
        body->DestroyComponentNow();
        const Ref<Walker> walker = model.Add<Walker>();
        walker->RefreshRadius(radius);
        walker->Weight = weight;
        return walker;
    }

    void OnUpdate() override;

private:
    Tween mPath;
};

// The rules' own walker, for a battle that nobody watches.
extern template class PathWalker<BattleBody>;

template <class Body>
void PathWalker<Body>::SetupPath(const WaypointPath& path, float timeScale)
{
    constexpr float kLookAhead = 0.01f;
    // A movement left from an earlier life of a pooled monster must not go on.
    mPath.Kill();
    this->Owner().SetPosition(path.PointAt(0));
    mPath = Tween::FollowPath(this->Owner(), path, path.Length(), kLookAhead)
                .SetEase(Ease::Linear)
                .SetTimeScale(timeScale)
                .OnComplete([self = Ref(this)] {
                    if (self)
                        self->CompletePath();
                });
    isRunAnimation = true;
    isKnockback = false;
}

template <class Body>
void PathWalker<Body>::PathPause(bool pause)
{
    isRunAnimation = !pause;
    if (pause)
        mPath.Pause();
    else
        mPath.Resume();
}

template <class Body>
void PathWalker<Body>::CompletePath()
{
    Debug::Log("CompletePath : " + this->Owner().Name());
    if (const auto monster = this->Controller.template As<MonsterController_TD>())
        monster->TDMonsterGoal();
}

template <class Body>
void PathWalker<Body>::OnUpdate()
{
    const FighterRef& fighter = this->Controller;
    if (!fighter)
        return;
    const auto soul = fighter.template As<SoulController_TD>();
    const bool isSummoned = fighter->IsSummoned();
    if (fighter->IsPlayer && !isSummoned && !(soul && soul->IsInFormationTD))
        return;
    if (fighter->IsDead() && isRunAnimation)
    {
        mPath.Pause();
        isRunAnimation = false;
        return;
    }
    this->RefreshPermissions();
    if (isSummoned)
    {
        // Summoned fighters walk as anywhere else, only with no field to keep them in.
        const typename Body::Heading heading = this->ChooseHeading();
        this->HandleBaseLayerAnimations(heading.ShouldMove && this->CanMove);
        const Vec3 velocity = this->Steer(heading);
        if (this->CanRotate() && !this->IsStunned)
            this->RotateCharacter(this->LookDirection);
        this->Owner().SetPosition(this->NextPosition(velocity));
    }
    else if (fighter->IsPlayer)
    {
        this->Steer(this->ChooseHeading());
        if (this->CanRotate() && !this->IsStunned)
            this->RotateCharacter(this->LookDirection);
    }
    else
    {
        this->HandleBaseLayerAnimations(isRunAnimation);
    }
    this->mPushVector = Vec3(0);
    if (isKnockback && !this->Animator->DefaultLayer.IsPlaying())
    {
        isKnockback = false;
        PathPause(false);
    }
}
