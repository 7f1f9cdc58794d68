#pragma once

#include "battle/fighters/FighterRef.h"
#include "engine/runtime/OrderedMap.h"
#include "engine/scene/Object.h"

#include <deque>

class BattleHud;
struct Sprite;

namespace ProtoData
{
struct BattleEffectProto;
}

// Keeps one pooled display above each of its fighters.
class HudCanvasBase : public Component
{
public:
    static void Describe(Members<HudCanvasBase>& m);

    void OnHudVisible(BattleControllerBase& fighter, bool visible);
    void SetAllOnOffHudVisibhle(bool visible);
    // Null when there is none of that name.
    std::shared_ptr<Sprite> GetEffectIcon(const std::string& name);

protected:
    // A raid boss gets none.
    void AddHud(BattleControllerBase& fighter, bool isPlayer);
    void RemoveHud(BattleControllerBase& fighter);
    // Null when the fighter has none.
    Ref<BattleHud> HudOf(BattleControllerBase& fighter) const;

private:
    Ref<BattleHud> CreateOrGet();
    void ReturnToPool(BattleHud& hud);

    Color mPlayerHudColor;
    Color mEnemyHudColor;
    Ref<BattleHud> mRefHud;
    std::deque<Ref<BattleHud>> mHudPool;
    OrderedMap<FighterRef, Ref<BattleHud>> mRunningHud;
    OrderedMap<std::string, std::shared_ptr<Sprite>> mEffectIconSpriteDic;
};
