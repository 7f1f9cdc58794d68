#pragma once

#include "engine/scene/Object.h"

class BattleActor;

// A puppet of the story scenes: it takes a fighter's place and only mimes attacks.
class TutorialController : public Component
{
public:
    const Ref<BattleActor>& Actor() const { return mActor; }
    void SetTarget(const Ref<TutorialController>& target);

private:
    void OnCreate() override;
    void OnUpdate() override;

    Ref<BattleActor> mActor;
};
