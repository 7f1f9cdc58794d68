/*
 * Loads weapon and costume models by name from their bundles and hands them to the body, which
 * stays as it is when nothing loads.
 */
#include "battle/fighters/SoulOutfit.h"

#include "battle/fighters/FighterBody.h"
#include "core/assets/BundleManager.h"
#include "core/assets/BundleNames.h"
#include "engine/scene/Template.h"

namespace
{
constexpr int kGlowingEnchantLevel = 10;
} // namespace

void SoulOutfit::WearWeapon(FighterBody& body, const std::string& modelName, int enchantLevel)
{
    Shared<Template> model;
    if (enchantLevel == kGlowingEnchantLevel)
        model = BundleManager::LoadFromAssetBundle<Template>(BundleNames::Weapon, modelName + "_Glow02");
    // Also the fallback when the glowing model is missing: at level 10, "Sword" tries
    // "Sword_Glow02" and then "Sword", while at level 9 it goes straight to "Sword".
    if (!model)
        model = BundleManager::LoadFromAssetBundle<Template>(BundleNames::Weapon, modelName);
    if (model)
        body.ApplyItem(model, false);
}

void SoulOutfit::WearCostume(FighterBody& body, const ProtoData::CostumeItemProto& costume)
{
    using enum Enumerations::CostumeType;
    if (costume.SubType == FULL || !body.ShowsCostume(costume.SubType))
        return;
    if (const Shared<Template> model =
            BundleManager::LoadFromAssetBundle<Template>(BundleNames::Costume, costume.TemplateName))
        body.ApplyCostume(model, costume.SubType);
}
