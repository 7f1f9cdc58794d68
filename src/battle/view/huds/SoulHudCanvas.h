#pragma once

#include "battle/view/huds/HudCanvasBase.h"

class SoulTextDrawer;

// The soul screens' floating texts: the stats that an item adds or takes away.
class SoulHudCanvas : public HudCanvasBase
{
public:
    static Ref<SoulHudCanvas> Instance() { return sInstance; }
    static void Describe(Members<SoulHudCanvas>& m);

    void ShowText(std::string text, Color color, bool isEquip);
    void OnControllerAdd(BattleControllerBase& fighter, bool isPlayer) { AddHud(fighter, isPlayer); }
    void OnControllerRemove(BattleControllerBase& fighter, bool isPlayer) { RemoveHud(fighter); }

private:
    void OnCreate() override { sInstance = this; }

    static inline Ref<SoulHudCanvas> sInstance;

    Ref<SoulTextDrawer> mStatusAppend;
};
