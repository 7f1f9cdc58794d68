#pragma once

#include "battle/fighters/FighterRef.h"
#include "battle/view/huds/EffectIcons.h"
#include "battle/view/screen/BattleTopInfoBase.h"
#include "engine/runtime/OrderedMap.h"

class UiRect;
struct Sprite;

// One of a raid boss's skills on the recharge bar.
class RaidSkillSlot : public Component
{
public:
    static void Describe(Members<RaidSkillSlot>& m);

    UiRect& Rect() const;
    void SetSprite(std::shared_ptr<Sprite> sprite);

private:
    Ref<Image> mSkillImage;
};

// Holds the icons of a raid boss's skills.
class BattleRaidSkillTimeBar : public Component
{
public:
    void Setup(const BattleControllerBase& boss);

    // By skill id.
    OrderedMap<int, std::shared_ptr<Sprite>> mSkillSpriteDic;
};

// The top bar of a raid: the boss's face, hit points and effects, and its skills as they recharge.
class BattleTopInfoRaid : public BattleTopInfoBase
{
public:
    static void Describe(Members<BattleTopInfoRaid>& m);

    void Setup(Shared<BattleGroup> group) override;
    void OnEndBattle(int wave) override { UpdateHp(); }

private:
    bool CountsDown() const override { return true; }
    void Refresh() override;
    void UpdateHp();
    void UpdateSkillIcons();
    void OnEffectAdd(BattleControllerBase& boss, const Shared<ProtoData::BattleEffectProto>& effect);
    void OnEffectRemove(BattleControllerBase& boss, const Shared<ProtoData::BattleEffectProto>& effect);
    void RefreshEffectIcons();

    Ref<Image> mEnemyFillImage;
    Ref<Image> mEnemyFaceIcon;
    Ref<Label> mEnemyHpText;
    std::vector<Ref<Image>> mBattleEffectIcons;
    Ref<UiRect> mSkillBarRoot;
    std::vector<Ref<RaidSkillSlot>> mSkillSlots;

    EffectIcons::Effects mBattleEffects;
    // By skill id.
    OrderedMap<int, std::shared_ptr<Sprite>> mSkillIconDic;
    FighterRef mBossController;
};
