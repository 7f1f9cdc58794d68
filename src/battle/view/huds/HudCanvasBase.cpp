/*
 * Lends each fighter a display from a pool and finds it again by fighter. AddHud takes an idle
 * display or copies the model, sets it up and records it; RemoveHud strikes it from the record,
 * clears it and puts it back. Icons for the displays are loaded once and kept by name.
 */
#include "battle/view/huds/HudCanvasBase.h"

#include "battle/fighters/BattleControllerBase.h"
#include "battle/model/BattleGroup.h"
#include "battle/view/actors/BattleActor.h"
#include "battle/view/huds/BattleHud.h"
#include "core/assets/BundleManager.h"
#include "core/assets/BundleNames.h"
#include "core/log/Debug.h"
#include "engine/gfx/Sprite.h"

void HudCanvasBase::Describe(Members<HudCanvasBase>& m)
{
    m.Field(NAMED(mPlayerHudColor)).Field(NAMED(mEnemyHudColor)).Field(NAMED(mRefHud));
}

void HudCanvasBase::AddHud(BattleControllerBase& fighter, bool isPlayer)
{
    if (fighter.GetActor()->IsRaidMode)
        return;

    // A fighter that already has a display gives it back first, or the old one would stay on the
    // screen with no record of it.
    RemoveHud(fighter);
    const bool isReversed = fighter.CurrentBattleGroup && fighter.CurrentBattleGroup->ReversePosition;
    const Ref<BattleHud> hud = CreateOrGet();
    // In a reversed group the colours swap: a player's fighter gets the enemy colour, and an enemy
    // the player's.
    hud->Setup(fighter, isPlayer != isReversed ? mPlayerHudColor : mEnemyHudColor, *this);
    mRunningHud[fighter] = hud;
}

void HudCanvasBase::RemoveHud(BattleControllerBase& fighter)
{
    if (const Ref<BattleHud> hud = HudOf(fighter))
    {
        mRunningHud.erase(FighterRef(fighter));
        ReturnToPool(*hud);
    }
}

Ref<BattleHud> HudCanvasBase::HudOf(BattleControllerBase& fighter) const
{
    return ValueOr(mRunningHud, FighterRef(fighter));
}

void HudCanvasBase::OnHudVisible(BattleControllerBase& fighter, bool visible)
{
    if (const Ref<BattleHud> hud = HudOf(fighter))
        hud->Owner().SetActive(visible);
}

void HudCanvasBase::SetAllOnOffHudVisibhle(bool visible)
{
    // Overrides what OnHudVisible set for single fighters.
    for (const auto& [fighter, hud] : mRunningHud)
        hud->Owner().SetActive(visible);
}

std::shared_ptr<Sprite> HudCanvasBase::GetEffectIcon(const std::string& name)
{
    // A failed load is stored as null, so a missing icon is looked up and logged only once.
    if (!mEffectIconSpriteDic.contains(name))
    {
        mEffectIconSpriteDic[name] = BundleManager::LoadFromAssetBundle<Sprite>(BundleNames::Battle_Effect_Icons, name);
        if (!mEffectIconSpriteDic[name])
            Debug::Log("There is no effect icon " + name);
    }
    return mEffectIconSpriteDic[name];
}

Ref<BattleHud> HudCanvasBase::CreateOrGet()
{
    if (mHudPool.empty())
        mHudPool.push_back(Instantiate(*mRefHud, mRefHud->Owner().Parent()));
    const Ref<BattleHud> hud = mHudPool.front();
    mHudPool.pop_front();
    hud->Owner().SetActive(true);
    return hud;
}

void HudCanvasBase::ReturnToPool(BattleHud& hud)
{
    // Clearing ends the speech subscription, so an idle display no longer answers its last
    // fighter.
    hud.Clear();
    hud.Owner().SetActive(false);
    mHudPool.push_back(hud);
}
