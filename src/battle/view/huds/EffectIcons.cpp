/*
 * Fills a row of icon images from a list of effects, packing them without gaps.
 */
#include "battle/view/huds/EffectIcons.h"

#include "battle/view/huds/HudCanvasBase.h"
#include "engine/ui/Image.h"

void EffectIcons::Show(const Effects& effects, const std::vector<Ref<Image>>& images, HudCanvasBase& canvas)
{
    size_t used = 0;
    for (const auto& effect : effects)
    {
        if (!effect->IconName.empty() && used < images.size())
            images[used++]->SetSprite(canvas.GetEffectIcon(effect->IconName));
    }
    // With three effects, one of them without an icon, and five images, used is 2: the first two
    // show and three are hidden.
    for (size_t index = 0; index < images.size(); ++index)
        images[index]->Owner().SetActive(index < used);
}

void EffectIcons::RemoveFirst(Effects& effects, const Shared<ProtoData::BattleEffectProto>& effect)
{
    if (const auto found = std::ranges::find(effects, effect); found != effects.end())
        effects.erase(found);
}
