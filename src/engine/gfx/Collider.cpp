/*
 * Finds which enabled colliders a ray or a moving sphere touches. SphereCast filters the shared
 * list by layer, asks each shape for a distance through DistanceAlong, and sorts what is in range;
 * Raycast is the same cast with a radius of 0. Shapes grow by the sphere's radius, so that the
 * sphere can be treated as a ray.
 */
#include "engine/gfx/Collider.h"

REGISTER_COMPONENT(BoxCollider);
REGISTER_COMPONENT(CapsuleCollider);

namespace
{
std::vector<Ref<Collider>> sEnabled;

// The ray as seen from a point of the object, turned with it but not scaled.
Ray Relative(const Ray& ray, const Object& object, Vec3 center)
{
    // Leaving out the scale keeps distances in world units; the shapes scale their own sizes
    // instead.
    const Quat inverse = glm::inverse(object.Rotation());
    return {inverse * (ray.Origin - object.ToWorld(center)), inverse * ray.Direction};
}

// The first t at which origin + t * step is `radius` away from zero.
std::optional<float> EnterBall(Vec3 origin, Vec3 step, float radius)
{
    // Solves a quadratic for t and takes the smaller root. From (0, 0, -5) along +z with radius 1,
    // b is -5 and the discriminant 1, so t is 4. A step of zero length gives no hit.
    const float a = glm::dot(step, step);
    const float b = glm::dot(origin, step);
    const float discriminant = b * b - a * (glm::dot(origin, origin) - radius * radius);
    return a > 0 && discriminant >= 0 ? std::optional((-b - std::sqrt(discriminant)) / a) : std::nullopt;
}
} // namespace

void Collider::Describe(Members<Collider>& m)
{
    m.Base<Component>().Optional("center", &Collider::Center).Optional("tag", &Collider::Tag);
}

void Collider::OnEnable()
{
    sEnabled.push_back(this);
}

void Collider::OnDisable()
{
    std::erase(sEnabled, Ref(this));
}

std::optional<CastHit> Collider::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask)
{
    const std::vector<CastHit> hits = SphereCast(ray, 0, maxDistance, layerMask);
    return hits.empty() ? std::nullopt : std::optional(hits.front());
}

std::vector<CastHit> Collider::SphereCast(const Ray& ray, float radius, float maxDistance, uint32_t layerMask)
{
    std::vector<CastHit> hits;
    for (const Ref<Collider>& collider : sEnabled)
    {
        if ((layerMask >> collider->Owner().Layer() & 1) == 0)
            continue;
        const std::optional<float> distance = collider->DistanceAlong(ray, radius);
        // A negative distance lies behind the start of the ray.
        if (distance && *distance >= 0 && *distance <= maxDistance)
            hits.push_back({collider, ray.At(*distance), *distance});
    }
    std::ranges::stable_sort(hits, {}, &CastHit::Distance);
    return hits;
}

void BoxCollider::Describe(Members<BoxCollider>& m)
{
    m.Base<Collider>().Optional("size", &BoxCollider::Size);
}

std::optional<float> BoxCollider::DistanceAlong(const Ray& ray, float radius) const
{
    const Ray local = Relative(ray, Owner(), Center);
    const Vec3 half = glm::abs(Size * Owner().WorldScale()) / 2.f + radius;
    // The ray is inside the box while it is between all three pairs of faces: from the latest
    // entry to the earliest exit.
    float enter = -kEndless;
    float leave = kEndless;
    for (int axis = 0; axis < 3; ++axis)
    {
        // A ray parallel to two faces is between them all along or not at all, and dividing by its
        // direction would fail.
        if (local.Direction[axis] == 0)
        {
            if (std::abs(local.Origin[axis]) > half[axis])
                return std::nullopt;
            continue;
        }
        // From -5 with direction 1 and half size 1, the middle is 5 and the reach 1, so this pair
        // spans 4 to 6.
        const float middle = -local.Origin[axis] / local.Direction[axis];
        const float reach = half[axis] / std::abs(local.Direction[axis]);
        enter = std::max(enter, middle - reach);
        leave = std::min(leave, middle + reach);
    }
    return enter <= leave ? std::optional(enter) : std::nullopt;
}

void CapsuleCollider::Describe(Members<CapsuleCollider>& m)
{
    m.Base<Collider>().Optional("radius", &CapsuleCollider::Radius).Optional("height", &CapsuleCollider::Height);
}

std::optional<float> CapsuleCollider::DistanceAlong(const Ray& ray, float radius) const
{
    const Ray local = Relative(ray, Owner(), Center);
    const Vec3 scale = glm::abs(Owner().WorldScale());
    const float ownRadius = Radius * std::max(scale.x, scale.z);
    // The round ends are part of the height: height 2 and radius 0.5 leave 0.5 on either side.
    const float halfShaft = std::max(0.f, Height * scale.y / 2 - ownRadius);

    const Vec3 flatten(1, 0, 1);
    // Without y, the distance to the axis is all that counts, and t still measures along the full
    // ray.
    std::optional<float> first = EnterBall(local.Origin * flatten, local.Direction * flatten, ownRadius + radius);
    // The cylinder in this test is endless, so a touch beyond the shaft is left to the end balls.
    if (first && std::abs(local.At(*first).y) > halfShaft)
        first.reset();
    for (const float end : {-halfShaft, halfShaft})
        if (const auto cap = EnterBall(local.Origin - Vec3(0, end, 0), local.Direction, ownRadius + radius))
            first = std::min(*cap, first.value_or(kEndless));
    return first;
}
