#pragma once

#include "engine/scene/Object.h"

class Template;

// The effect templates that all fighters of a battle scene share.
class BattleStaticResources : public Component
{
public:
    static void Describe(Members<BattleStaticResources>& m);
    // Empty outside a battle scene.
    static Ref<BattleStaticResources> Instance() { return sInstance; }

    // These are null without an instance, and for what has not been loaded.
    static std::shared_ptr<Template> TryGetBattleEffect(const std::string& name);
    static std::shared_ptr<Template> GetReviveEffect() { return Named(&BattleStaticResources::mReviveEffectName); }
    static std::shared_ptr<Template> GetSummonEffect() { return Named(&BattleStaticResources::mSummonEffectName); }
    static std::shared_ptr<Template> GetFriendAppearEffect()
    {
        return Named(&BattleStaticResources::mFriendAppearEffectName);
    }
    static std::shared_ptr<Template> GetArenaAppearEffect()
    {
        return Named(&BattleStaticResources::mArenaAppearEffectName);
    }

    void LoadBattleEffects();

private:
    static std::shared_ptr<Template> Named(std::string BattleStaticResources::* name);

    void OnCreate() override { sInstance = this; }
    void Load(const std::string& name);

    static inline Ref<BattleStaticResources> sInstance;

    std::unordered_map<std::string, std::shared_ptr<Template>> mBattleEffectDic;
    std::string mReviveEffectName;
    std::string mFriendAppearEffectName;
    std::string mSummonEffectName;
    std::string mArenaAppearEffectName;
};
