#pragma once

#include "battle/view/actors/BattleActor.h"
#include "engine/anim/Tween.h"

// The body of a fighter in tower defence, where enemies follow a path and chase nobody.
class BattleActor_TD : public BattleActor
{
public:
    // The movement along the path is running.
    bool isRunAnimation = false;
    // A knock-back has interrupted it.
    bool isKnockback = false;

    // Takes the place of the model's own body, if it has one.
    static Ref<BattleActor_TD> Install(Object& model);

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
    void SetTarget(Ref<FighterBody> target) override;

protected:
    void OnUpdate() override;

private:
    Tween mPath;
};
