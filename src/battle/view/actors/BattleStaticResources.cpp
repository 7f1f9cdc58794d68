/*
 * Collects the battle scene's effect templates in a map keyed by name, so that static lookups can
 * hand them out until the next load. The lookups go through the instance that OnCreate stores. The
 * four named getters pass a member pointer, so the name is read only once an instance is known to
 * exist.
 */
#include "battle/view/actors/BattleStaticResources.h"

#include "core/assets/BundleManager.h"
#include "core/state/DataManager.h"
#include "engine/scene/Template.h"

REGISTER_COMPONENT(BattleStaticResources);

void BattleStaticResources::Describe(Members<BattleStaticResources>& m)
{
    m.Base<Component>().Optional(NAMED(mReviveEffectName)).Optional(NAMED(mFriendAppearEffectName));
    m.Optional(NAMED(mSummonEffectName)).Optional(NAMED(mArenaAppearEffectName));
}

std::shared_ptr<Template> BattleStaticResources::TryGetBattleEffect(const std::string& name)
{
    if (!sInstance)
        return nullptr;
    const auto found = sInstance->mBattleEffectDic.find(name);
    return found == sInstance->mBattleEffectDic.end() ? nullptr : found->second;
}

std::shared_ptr<Template> BattleStaticResources::Named(std::string BattleStaticResources::* name)
{
    return sInstance ? TryGetBattleEffect(*sInstance.*name) : nullptr;
}

void BattleStaticResources::LoadBattleEffects()
{
    for (const auto& effect : DataManager::BattleEffects().Values())
        Load(effect->EffectName);
    for (const std::string& name :
         {mReviveEffectName, mSummonEffectName, mFriendAppearEffectName, mArenaAppearEffectName})
        Load(name);
}

void BattleStaticResources::Load(const std::string& name)
{
    // Optional names may be unset, and a name may stand in both the table and a field. A failed
    // load stores nothing.
    if (name.empty() || mBattleEffectDic.contains(name))
        return;
    if (auto effect = BundleManager::LoadFromAssetBundle<Template>(BundleNames::Battle_Effects, name))
        mBattleEffectDic.emplace(name, std::move(effect));
}
