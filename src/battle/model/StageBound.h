#pragma once

#include "engine/runtime/Math.h"

// The playing area of a battle, on the ground plane.
class StageBound
{
public:
    enum class Type
    {
        Rectangle,
        Round
    };

    Type BoundType = Type::Rectangle;
    // Both are the world's x and z.
    Vec2 Position{0};
    Vec2 Size{0};
    float Radius = 0;

    void SetPosition(Vec3 position) { Position = {position.x, position.z}; }
    void SetRadius(float radius);
    void SetRectSize(float x, float y);

    // A rectangle's edge is outside, a circle's inside.
    bool IsInside(Vec3 point) const;
    Vec3 ClampIntoStage(Vec3 point) const;

private:
    Vec3 ToCentre(Vec3 point) const { return Vec3(Position.x, point.y, Position.y) - point; }
};
