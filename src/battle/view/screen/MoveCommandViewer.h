#pragma once

#include "battle/fighters/FighterRef.h"
#include "engine/scene/Object.h"

class WorldSprite;

// Draws a dragged order on the ground: a ring round the soul, and a line to its target or its destination.
class MoveCommandViewer : public Component
{
public:
    static void Describe(Members<MoveCommandViewer>& m);

    const FighterRef& CurrentController() const { return mViewingController; }
    void SetController(BattleControllerBase& fighter);
    void UpdatePositions(const BattleControllerBase& target);
    void UpdatePositions(Vec3 groundPoint);

private:
    void UpdateOwner();
    void UpdateLine(Vec3 from, Vec3 to);

    Ref<Object> mOwnerRing;
    Ref<Object> Target;
    Ref<Object> Position;
    Ref<Object> Line;
    Ref<WorldSprite> LineSprite;
    FighterRef mViewingController;
};
