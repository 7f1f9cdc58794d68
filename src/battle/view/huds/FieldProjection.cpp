/*
 * Projects a world point with the battle camera, flattening z to 0; without a camera it gives the
 * origin.
 */
#include "battle/view/huds/FieldProjection.h"

#include "battle/flows/BattleManager.h"
#include "engine/gfx/Camera.h"

Vec3 FieldProjection::ToScreen(Vec3 point)
{
    const Ref<Camera> camera = BattleManager::BattleCamera();
    return camera ? Vec3(Vec2(camera->WorldToScreen(point)), 0) : Vec3(0);
}
