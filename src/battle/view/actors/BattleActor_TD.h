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

    void PathPause(bool pause);
    void SetTarget(Ref<BattleActor> target) override;

private:
    void OnStart() override;

    Tween mPath;
};
