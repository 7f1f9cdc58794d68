#pragma once

#include "battle/view/screen/BattleTopInfoBase.h"

class BattleSoulSlot;
class DamageModifierInfo;
class Image;

// The top bar of a battle between players: both names and total hit points, and the opponent's souls.
class BattleTopInfoArena : public BattleTopInfoBase
{
public:
    static void Describe(Members<BattleTopInfoArena>& m);

    void Setup(Shared<BattleGroup> group) override;
    void OnStartBattle(int wave) override;
    const std::vector<Ref<BattleSoulSlot>>& OpponentSlots() const { return mList_OpponentsSlot; }

private:
    bool CountsDown() const override { return true; }
    void Refresh() override;
    void ShowContestants();

    Ref<Image> mPlayerFillImage;
    Ref<Image> mEnemyFillImage;
    Ref<Label> mPlayerHpText;
    Ref<Label> mEnemyHpText;
    Ref<Image> mPlayerNationImage;
    Ref<Image> mEnemyNationImage;
    Ref<Label> mPlayerNameText;
    Ref<Label> mEnemyNameText;
    Ref<DamageModifierInfo> mModifierInfo;
    std::vector<Ref<BattleSoulSlot>> mList_OpponentsSlot;
    float mTotalPlayerHp = 0;
    float mTotalEnemyHp = 0;
};
