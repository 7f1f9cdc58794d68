/*
 * Tests bodies against attack shapes on the ground plane, where height plays no part. The box and
 * the sector first turn a world position into the shape's own frame with `ToShape`, while the
 * sphere needs a plain distance. `SearchHitBoxInternal` puts a list of fighters through these
 * tests; `SearchWithoutHitbox` uses no shape and measures in all three dimensions.
 */
#include "battle/rules/BattleHitBox.h"

#include "battle/fighters/BattleControllerBase.h"
#include "battle/rules/BattleUtility.h"

REGISTER_COMPONENT(BattleHitBox);

namespace
{
Vec2 OnGround(Vec3 vector)
{
    return {vector.x, vector.z};
}

bool IsWithin(Vec2 offset, float distance)
{
    return glm::dot(offset, offset) <= distance * distance;
}
} // namespace

void BattleHitBox::Describe(Members<BattleHitBox>& m)
{
    m.Base<Component>()
        .Field(NAMED(ShapeType))
        .Optional(NAMED(UseAsAttackPosition))
        .Optional(NAMED(Length))
        .Optional(NAMED(Width))
        .Optional(NAMED(Radius))
        .Optional(NAMED(Size))
        .Optional(NAMED(Degree));
}

bool BattleHitBox::IsInside(Vec3 position, float radius) const
{
    switch (ShapeType)
    {
    case Type::Box: return IsInsideBox(position, radius);
    case Type::Sphere: return IsInsideSphere(position, radius);
    case Type::Sector: return IsInsideSector(position, radius);
    }
    return false;
}

bool BattleHitBox::IsInsideBox(Vec3 position, float radius) const
{
    const Vec2 point = ToShape(position);
    const Vec3 scale = ParentScale();
    const float halfWidth = scale.x * Width * 0.5f;
    const float across = std::abs(point.x);
    // Rejects all that lies outside the rectangle grown by the radius on each side. What remains
    // is over the box, beside one edge, or near a corner.
    if (point.y < -radius || point.y > Length + radius || across > halfWidth + radius)
        return false;
    // Level with the box in one direction, the grown rectangle is exact. Near a corner it is too
    // generous, so the distance decides there. With `Width` 2, `Length` 4, scale 1 and radius 0.5,
    // the point (1.3, 4.3) is 0.3 off both ways: 0.18 < 0.25, inside. At (1.4, 4.4) it is 0.32,
    // outside.
    if (across <= halfWidth || (point.y >= 0 && point.y <= Length))
        return true;

    // The far corners follow the parent's scale, although the far edge does not.
    const Vec2 fromCorner(across - halfWidth, point.y - (point.y > Length ? scale.z * Length : 0));
    return glm::dot(fromCorner, fromCorner) < radius * radius;
}

bool BattleHitBox::IsInsideSphere(Vec3 position, float radius) const
{
    return IsWithin(OnGround(position - Owner().Position()), ParentScale().z * Radius + radius);
}

bool BattleHitBox::IsInsideSector(Vec3 position, float radius) const
{
    const Vec2 point = ToShape(position);
    // The radius extends the reach only; the opening is tested on the body's centre.
    if (!IsWithin(point, ParentScale().z * Size + radius))
        return false;
    // The angle is measured from forward and `abs` folds both sides together, hence half of
    // `Degree`: 90 admits 45 degrees to either side. The origin has no direction and counts as
    // inside.
    return point == Vec2(0) || glm::degrees(std::atan2(std::abs(point.x), point.y)) <= Degree * 0.5f;
}

Vec2 BattleHitBox::ToShape(Vec3 position) const
{
    Vec2 forward = Math::Normalized(OnGround(Owner().Forward()));
    // A forward without a ground direction falls back to the world's z axis.
    if (forward == Vec2(0))
        forward = {0, 1};
    const Vec2 offset = OnGround(position - Owner().Position());
    // For forward (1, 0) and offset (3, 1) this gives -1 across and 3 along.
    return {offset.x * forward.y - offset.y * forward.x, glm::dot(offset, forward)};
}

Vec3 BattleHitBox::ParentScale() const
{
    const Object* parent = Owner().Parent();
    return parent ? parent->LocalScale() : Vec3(1);
}

void BattleUtility::SearchHitBoxInternal(const FighterList& source, const std::vector<Ref<BattleHitBox>>& hitBoxes,
                                         FighterList& found, std::vector<int>& hitBoxIndexes)
{
    for (const FighterRef& fighter : source)
    {
        // The first shape in list order wins, so a fighter in several shapes is added once. Both
        // outputs grow together and must start at equal length for their positions to match.
        const auto holder = std::ranges::find_if(hitBoxes, [&](const Ref<BattleHitBox>& shape) {
            return shape->IsInside(fighter->Position(), fighter->Radius());
        });
        if (holder == hitBoxes.end())
            continue;
        hitBoxIndexes.push_back(static_cast<int>(holder - hitBoxes.begin()));
        found.push_back(fighter);
    }
}

void BattleUtility::SearchWithoutHitbox(const FighterList& source, FighterList& found, float range, Vec3 position)
{
    for (const FighterRef& fighter : source)
    {
        const float reach = fighter->Radius() + range;
        if (Math::SquaredLength(fighter->Position() - position) < reach * reach)
            found.push_back(fighter);
    }
}
