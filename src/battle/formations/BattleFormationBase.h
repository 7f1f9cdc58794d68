#pragma once

#include "engine/scene/Object.h"

// One spawn point of a formation.
class BattleFormationElement : public Component
{
public:
    static void Describe(Members<BattleFormationElement>& m);

    // Into the stage's list of monsters.
    int MonsterIndex = 0;
    // The lowest wave grade that uses it.
    int Grade = 0;
    // Its monster joins this long after the wave has begun.
    bool Delay = false;
    float DelayTime = 1;
};

// The spawn points of one side, and the measures of the field.
class BattleFormationBase : public Component
{
public:
    // x is the field's extent across, and z the depth of one side's box.
    static constexpr Vec3 MaxSize{10, 0, 5};
    // The gap between the two boxes.
    static inline float Distance = 5;

    // Along the line of battle, and across it.
    static float Width() { return 2 * MaxSize.z + Distance; }
    static float Height() { return MaxSize.x; }
};
