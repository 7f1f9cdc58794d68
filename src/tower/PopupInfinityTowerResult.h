#pragma once

#include "ui/window/ResultWindow.h"

class BattleGroup;
struct BaseSoulData;
class ItemSlot;
class Label;

namespace NetworkMessages
{
struct BattleEndResponse;
}

// After a tower battle: reports it, then shows the floor cleared and its reward, or the floor lost, and then each soul
// that the floor brought.
class PopupInfinityTowerResult : public PopupWindow<>
{
public:
    static void Describe(Members<PopupInfinityTowerResult>& m);

    WindowResult<> Open(bool isWin, float clearTime, Shared<BattleGroup> group);
    void OnBackButton() override {}
    void Close() { CloseWindow(); }

    void OnClickRestart();
    void OnClickInfinityTower();
    void OnClickNextFloor();
    void OnClickLeave();
    void OnClickBattleDetailInfo();

private:
    void OnCreate() override;
    Routine CoWaitForEndData(bool isWin, float clearTime);
    Routine CoRestart();
    // Returns the souls that the answer brought.
    std::vector<Shared<BaseSoulData>> SetDataInfo(const NetworkMessages::BattleEndResponse& answer, float clearTime);
    void OnClearSuccess(bool isWin);

    Ref<Label> mText_ClearFloor;
    Ref<Label> mText_ClearTime;
    Ref<Label> mText_RewardItemName;
    Ref<ItemSlot> mClearRewardSlot;
    Ref<Object> mClearRewardRoot;
    Ref<Object> mObj_ClearSuccess;
    Ref<Object> mObj_ClearFail;
    Ref<Label> mText_FailClearFloor;
    Ref<Label> mText_FailChallengeFloor;
    Shared<BattleGroup> mBattleGroup;
};
