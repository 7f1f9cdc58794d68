#pragma once

#include "engine/reflect/Enum.h"
#include "engine/scene/Object.h"

// The area of an attack on the ground plane. It sits on the attacker's model, and so moves and turns with it.
class BattleHitBox : public Component
{
public:
    enum class Type
    {
        Box,
        Sphere,
        Sector
    };

    Type ShapeType = Type::Box;
    // The hit comes from the shape's position, not the attacker's.
    bool UseAsAttackPosition = false;
    // Of a box: its reach forward from the origin, and its full width.
    float Length = 0;
    float Width = 0;
    // Of a sphere.
    float Radius = 0;
    // Of a sector: its radius and its full opening in degrees.
    float Size = 0;
    float Degree = 0;

    static void Describe(Members<BattleHitBox>& m);

    // Whether it holds a body of that radius.
    bool IsInside(Vec3 position, float radius) const;
    bool IsInsideBox(Vec3 position, float radius) const;
    bool IsInsideSphere(Vec3 position, float radius) const;
    bool IsInsideSector(Vec3 position, float radius) const;

private:
    // x is the distance across the forward direction, y the distance along it.
    Vec2 ToShape(Vec3 position) const;
    Vec3 ParentScale() const;
};
ENUM_NAMES(BattleHitBox::Type, Box, Sphere, Sector)
