/*
 * Declares the battle's canvas, which joins two roles: it receives the fighters of the battle
 * groups as they come and go, and it inherits the pooled displays that it gives them. Waves
 * starting or ending change nothing here, since the displays depend on the fighters alone.
 */
#pragma once

#include "battle/model/BattleGroup.h"
#include "battle/view/huds/HudCanvasBase.h"

class BattleTextDrawer;
struct DamageResult;

// Shows a battle's fighters their displays, and their hits and effects as floating texts.
class BattleHudCanvas : public HudCanvasBase, public IBattleGroupReceiver
{
public:
    static Ref<BattleHudCanvas> Instance() { return sInstance; }
    static void Describe(Members<BattleHudCanvas>& m);

    void OnControllerAdd(BattleControllerBase& fighter, bool isPlayer) override;
    void OnControllerRemove(BattleControllerBase& fighter, bool isPlayer) override;
    void OnBattleStart(int wave) override {}
    void OnBattleEnd(int wave) override {}

    void ShowText(BattleControllerBase& fighter, const DamageResult& result);
    void ShowEffectText(BattleControllerBase& fighter, const ProtoData::BattleEffectProto& effect, bool resisted);
    // Switches the canvas object itself; the single displays have their own switch in
    // SetAllOnOffHudVisibhle.
    void HideHudUI(bool hide) { Owner().SetActive(!hide); }

private:
    void OnCreate() override;
    void OnEffectAdd(BattleControllerBase& fighter, const Shared<ProtoData::BattleEffectProto>& effect);
    void OnEffectRemove(BattleControllerBase& fighter, const Shared<ProtoData::BattleEffectProto>& effect);
    void OnEffectResist(BattleControllerBase& fighter, const Shared<ProtoData::BattleEffectProto>& effect);
    Color DamageColor(const BattleControllerBase& victim, const DamageResult& result) const;

    static inline Ref<BattleHudCanvas> sInstance;

    // The first two colour ordinary hits on fighters that are not the player's; the crit colours
    // serve both sides.
    Color mPhysicalDamage;
    Color mMagicDamage;
    Color mPhysicalCrit;
    Color mMagicalCrit;
    // The same hit never reaches two drawers: evasion is tested first, then critical.
    Ref<BattleTextDrawer> mDamageDrawer;
    Ref<BattleTextDrawer> mCritDrawer;
    Ref<BattleTextDrawer> mEffectDrawer;
    Ref<BattleTextDrawer> mDodgeDrawer;
};
