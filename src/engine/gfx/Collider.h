#pragma once

#include "engine/gfx/Ray.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"

class Collider;

struct CastHit
{
    Ref<Collider> Target;
    // Where the ray, or the centre of the sphere, was when it touched.
    Vec3 Point;
    float Distance = 0;
};

// A shape that casts can hit, on its object's layer. A cast that starts inside a shape does not hit it.
class Collider : public Component
{
public:
    static constexpr float kEndless = std::numeric_limits<float>::infinity();

    static void Describe(Members<Collider>& m);
    static std::optional<CastHit> Raycast(const Ray& ray, float maxDistance = kEndless,
                                          uint32_t layerMask = Layers::kAll);
    // Everything that a sphere moving along the ray touches, nearest first.
    static std::vector<CastHit> SphereCast(const Ray& ray, float radius, float maxDistance, uint32_t layerMask);

    // In the object's own space.
    Vec3 Center{0};
    // Tells kinds of targets apart.
    std::string Tag;

private:
    void OnEnable() override;
    void OnDisable() override;

    virtual std::optional<float> DistanceAlong(const Ray& ray, float radius) const = 0;
};

// A box; a sphere treats its corners as square.
class BoxCollider : public Collider
{
public:
    static void Describe(Members<BoxCollider>& m);

    Vec3 Size{1};

private:
    std::optional<float> DistanceAlong(const Ray& ray, float radius) const override;
};

// A capsule along its object's y axis; with a height of twice the radius or less it is a sphere.
class CapsuleCollider : public Collider
{
public:
    static void Describe(Members<CapsuleCollider>& m);

    float Radius = 0.5f;
    float Height = 2;

private:
    std::optional<float> DistanceAlong(const Ray& ray, float radius) const override;
};
