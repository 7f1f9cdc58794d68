/*
 * Works out where fighters stand and what the raid camera looks through, without keeping state of
 * its own. The field's dimensions come from BattleFormationBase throughout, so formations, wave
 * offsets and clamping agree on its size.
 */
#include "battle/view/actors/FighterPlacement.h"

#include "battle/fighters/RaidBossController.h"
#include "battle/formations/BattleFormationBase.h"
#include "battle/view/cameras/CameraBoneReplicator.h"
#include "battle/view/cameras/CameraFovModifier.h"
#include "core/state/BaseSoulData.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/LookAt.h"
#include "engine/scene/Layers.h"

namespace BattleUtility
{
int FloorLayer()
{
    return Layers::Named("Floor");
}

int TowerLayer()
{
    return Layers::Named("Tower");
}

void SetLayer(Object& root, int layer, bool recursive)
{
    if (recursive)
        root.SetLayerRecursively(layer);
    else
        root.SetLayer(layer);
}

std::vector<int> SortSoulsForPosition(const std::vector<Shared<BaseSoulData>>& souls)
{
    int nextMelee = 0;
    // Ranged numbers begin after the last melee one, so the two runs never overlap and each keeps
    // the input order: melee, ranged, melee gives 0, 2, 1.
    int nextRanged = static_cast<int>(std::ranges::count_if(souls, [](const auto& soul) { return soul->IsMelee(); }));
    std::vector<int> points;
    for (const Shared<BaseSoulData>& soul : souls)
        points.push_back(soul->IsMelee() ? nextMelee++ : nextRanged++);
    return points;
}

void SetupFormation(Object& root, bool isPlayer, float forwardAmount)
{
    const float side = isPlayer ? -1 : 1;
    // The sides mirror each other about x = 0. With a depth of 6 and a distance of 4, the player
    // stands at -5 and the enemy at 5; the forward shift then moves both the same way.
    const float fromCentre = (BattleFormationBase::MaxSize.z + BattleFormationBase::Distance) * 0.5f;
    root.SetRotation(Math::FromEuler({0, -side * 90, 0}));
    root.SetPosition(Vec3(side * fromCentre, 0, 0) + SetupBoundPosition(forwardAmount));
}

Vec3 SetupBoundPosition(float forwardAmount)
{
    return {BattleFormationBase::Width() * forwardAmount, 0, 0};
}

Vec3 ClampPosition(const Object& collider, Vec3 position, float radius)
{
    const Vec3 centre = collider.Position();
    const Vec3 extent = Vec3(BattleFormationBase::Width(), 0, BattleFormationBase::Height()) * 0.5f - radius;
    const Vec3 clamped = glm::clamp(position, centre - extent, centre + extent);
    // Only x and z are limited: a width of 10 and a radius of 1 allow 4 either way. The extent has
    // no real height, so y passes through.
    return {clamped.x, position.y, clamped.z};
}

// The raid boss's model carries a camera of its own, animated with the boss: the battle camera takes its field of view
// and rides its bone, looking where it looked.
void SetupRaidCamera(Object& cameraRoot, RaidBossController& boss)
{
    const Ref<Camera> battleCamera = cameraRoot.GetInChildren<Camera>(true);
    const Ref<CameraFovModifier> fov = cameraRoot.GetInChildren<CameraFovModifier>(true);
    const Ref<Camera> bossCamera = boss.Owner().GetInChildren<Camera>(true);
    const Ref<LookAt> lookAt = bossCamera ? bossCamera->Owner().Get<LookAt>() : nullptr;
    // Everything is checked before the first change, so a failure leaves both cameras as they
    // were.
    if (!battleCamera || !fov || !bossCamera || !lookAt || !lookAt->Target)
        throw std::logic_error(
            "A raid needs a battle camera with a field-of-view adjuster, and a looking camera on its boss");

    fov->DefaultFov = bossCamera->FieldOfView;
    fov->SetProperFov();
    // Only the camera component is destroyed; its object stays as the bone to follow, so it is
    // referenced beforehand.
    const Ref<Object> bone(&bossCamera->Owner());
    bossCamera->DestroyComponent();
    battleCamera->Owner().Add<CameraBoneReplicator>()->Setup(lookAt->Target, bone);
}
} // namespace BattleUtility
