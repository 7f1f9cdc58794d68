#pragma once

#include "core/data/enums/ContentEnums.h"
#include "core/state/RaidData.h"
#include "ui/window/ResultWindow.h"

class Animator;
class BattleGroup;
class Button;
class Image;
class Label;
class ProgressBar;
struct Sprite;
namespace NetworkMessages
{
struct RaidEndResultResponse;
}

// The end of every raid fight and sweep: the boss's hit points, the damage, the points and the rank change.
class PopupRaidResult : public PopupWindow<>
{
public:
    static void Describe(Members<PopupRaidResult>& m);

    // After a battle; the hit points left are what the fight left of the boss.
    void Open(int hpLeft, float clearSec, Shared<BattleGroup> battle, int hitCount, float maxDamage);
    WindowResult<> OpenSweep(Enumerations::StageType raidType, uint64_t finderId);
    void OnBackButton() override {}

    void OnClickOk();
    void OnClickBattleDetail();
    void Close();
    void CloseFriendRaidUpdate();
    void CloseClanRaidUpdate();

    // The figures that fill it, from an end or sweep answer.
    void ShowKind(bool isFriendRaid);
    void SetResultDatas(const NetworkMessages::RaidEndResultResponse& answer);
    int TotalDamage() const { return mTotalDamage; }

private:
    Routine CoEndRaid(bool isFriendRaid);
    Routine CoSweep(Enumerations::StageType raidType, uint64_t finderId);
    void ShowAnswer(const NetworkMessages::RaidEndResultResponse& answer);

    std::vector<std::shared_ptr<Sprite>> mIconSprites;
    Ref<ProgressBar> mProgress_Hp;
    Ref<Label> mText_BossHp;
    Ref<Label> mText_Damage;
    Ref<Label> mText_TotalPoint;
    Ref<Label> mText_GetPoint;
    Ref<Label> mText_OldRank;
    Ref<Label> mText_NewRank;
    Ref<Label> mText_KeepRank;
    Ref<Object> mObj_ChangeRank;
    Ref<Object> mObjUp;
    Ref<Object> mObjDown;
    Ref<Image> mImage_Icon;
    Ref<Label> mText_Title;
    Ref<Object> mAnimator_Kill;
    Ref<Object> mAnimator_ClearInfo;
    Ref<Object> mAnimator_Result;
    Ref<Button> mButton_Detail;
    Ref<Button> mButton_Confirm;
    Ref<Button> mButton_Close;

    int mTotalDamage = 0;
    int mHitCount = 0;
    float mMaxDamage = 0;
    float mClearSec = 0;
    Shared<BattleGroup> mBattleGroup;
};

// The three rewards of a killed boss, just claimed.
class PopupRaidReward : public PopupWindow<>
{
public:
    static void Describe(Members<PopupRaidReward>& m);

    WindowResult<> Open(int findReward, int rankReward, int lastHitReward);
    void Close() { CloseWindow(); }

private:
    Ref<Label> findRewardText;
    Ref<Label> rankRewardText;
    Ref<Label> lastHitRewardText;
};
