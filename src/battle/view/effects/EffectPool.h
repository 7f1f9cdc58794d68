#pragma once

#include "engine/scene/Object.h"

class Template;

// Keeps used effects for the next time, by template, until a scene is unloaded.
namespace EffectPool
{
// An active instance at that place in the world; without a parent it is a root.
Ref<Object> GetPooledEffect(const std::shared_ptr<Template>& effect, Vec3 position, Quat rotation, Ref<Object> parent);
void ReturnToEffectPool(const std::shared_ptr<Template>& effect, Object& instance);
void ClearEffectPool();

// What the player's options leave of the battle's sounds, from 0 to 1.
float BattleVolume();
} // namespace EffectPool
