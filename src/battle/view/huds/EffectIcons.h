#pragma once

#include "core/data/records/SkillProto.h"
#include "engine/runtime/Ref.h"

class HudCanvasBase;
class Image;

namespace EffectIcons
{
using Effects = std::vector<Shared<ProtoData::BattleEffectProto>>;

// Gives each effect that has an icon the next image, until the images run out, and hides the others.
void Show(const Effects& effects, const std::vector<Ref<Image>>& images, HudCanvasBase& canvas);
void RemoveFirst(Effects& effects, const Shared<ProtoData::BattleEffectProto>& effect);
} // namespace EffectIcons
