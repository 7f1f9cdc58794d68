/*
 * Holds the shape of the playing area and tests or moves points against it on x and z, leaving
 * their height alone. Each setter also selects the shape, so the last one called decides how both
 * queries work.
 */
#include "battle/model/StageBound.h"

void StageBound::SetRadius(float radius)
{
    BoundType = Type::Round;
    Radius = radius;
}

void StageBound::SetRectSize(float x, float y)
{
    BoundType = Type::Rectangle;
    Size = {x, y};
}

bool StageBound::IsInside(Vec3 point) const
{
    if (BoundType == Type::Round)
        return Math::SquaredLength(ToCentre(point)) <= Radius * Radius;

    const Vec2 low = Position - Size * 0.5f, high = Position + Size * 0.5f;
    return low.x < point.x && point.x < high.x && low.y < point.z && point.z < high.y;
}

Vec3 StageBound::ClampIntoStage(Vec3 point) const
{
    if (BoundType == Type::Rectangle)
    {
        const Vec2 ground = glm::clamp(Vec2(point.x, point.z), Position - Size * 0.5f, Position + Size * 0.5f);
        return {ground.x, point.y, ground.y};
    }
    const Vec3 toCentre = ToCentre(point);
    if (Math::SquaredLength(toCentre) < Radius * Radius)
        return point;
    // Moves the point inwards by its excess only: with radius 5, a point 8 away moves 3.
    return point + Math::Normalized(toCentre) * (glm::length(toCentre) - Radius);
}
