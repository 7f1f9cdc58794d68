#pragma once

#include "core/state/BaseSoulData.h"
#include "souls/growth/PopupSoulCollect.h"
#include "ui/window/ResultWindow.h"

#include <functional>

class Button;
class Image;
class Label;
class MainSoulPanel;
class SoulTabInfo;
class SoulTabStat;
class TeamSoulSlot;

// Spends a soul's card pieces on its next limit break, or at the last step on a grade up.
class PopupSoulUpgrade : public PopupWindow<>
{
public:
    static constexpr int kLastLimitBreakStep = 4;
    static constexpr int kLimitBreak = 1;
    static constexpr int kGradeUp = 2;

    static void Describe(Members<PopupSoulUpgrade>& m);

    // Without an action, the one kept from an earlier opening stays; it runs once the grade-up result closes.
    WindowResult<> Open(Shared<BaseSoulData> soul, std::function<void()> completeAction = nullptr);
    void Close() { CloseWindow(); }
    void OnBackButton() override { Close(); }
    void OnClickUpgrade();
    void CallCompleteAction();

    bool IsLimitBreak() const { return mSoulData && mSoulData->Grade_Step < kLastLimitBreakStep; }

private:
    void OnCreate() override;
    Routine CoWaitForUpgrade();

    Ref<Label> mText_Title;
    std::vector<Ref<TeamSoulSlot>> mTeamSoulSlot;
    Ref<Label> mText_CardPiece;
    Ref<Label> mText_CurrentMaxLevel;
    Ref<Label> mText_NextMaxLevel;
    Ref<Object> NextMaxLevel2_Arrow;
    Ref<Label> mText_NextMaxLevel2;
    Ref<Object> mRuntSlotCountRoot;
    Ref<Label> mText_CurrentRuneSlotCount;
    Ref<Label> mText_NextRuneSlotCount;
    Ref<Object> NextRuneSlotCount2_Arrow;
    Ref<Label> mText_NextRuneSlotCount2;
    Ref<Button> mButton_Upgrade;
    Ref<Label> mButton_Text;
    Ref<SoulTabStat> mSoulStat;
    Ref<SoulTabInfo> mSoulTabInfo;
    Ref<MainSoulPanel> mSoulPanel;
    Ref<Object> mObj_Dim;
    Ref<Object> mObj_Contents;
    std::vector<Ref<Object>> mObj_AnimStar;
    std::vector<Ref<Object>> mObj_UnLockEffects;
    Shared<BaseSoulData> mSoulData;
    std::function<void()> CompleteAction;
    RoutineHandle mUpgrading;
};

// The soul after a grade up, with its new stars, and the ways to its attribution and stats.
class PopupSoulGradeUp : public SoulCollectPopupBase
{
public:
    static void Describe(Members<PopupSoulGradeUp>& m);

    WindowResult<> Open(Shared<BaseSoulData> soul, PopupType type);
    void SetCallback(std::function<void()> callback) { Callback = std::move(callback); }
    void Close() override;

protected:
    void FollowUp(bool attribution) override;

private:
    Ref<Label> mTextAttributInfo;
    Ref<Label> mTextSpecialGiftInfo;
    Ref<Label> mTextAttributBtn;
    Ref<Label> mTextSpecialGiftBtn;
    Ref<Object> mObjFirstLine;
    Ref<Object> mObjSecondLine;
    // A star for each grade, the newest landing as the popup opens.
    Ref<Object> mNewStars;
    std::function<void()> Callback;
};

// The soul after a limit break, with its new level cap.
class PopupSoulLimitBreakResult : public PopupWindow<>
{
public:
    static void Describe(Members<PopupSoulLimitBreakResult>& m);

    WindowResult<> Open(Shared<BaseSoulData> soul, Enumerations::PopupSoulCollectType type);
    void Close() { CloseWindow(); }
    void OnBackButton() override { Close(); }

private:
    Enumerations::PopupSoulCollectType mPopupType{};
    Shared<BaseSoulData> mSoulData;
    bool bFirstGrade = false;
    Ref<Label> mTextTitle;
    Ref<Label> mTextResult;
    Ref<Label> mTextMaxLevel;
    Ref<Image> mImageSoul;
    Ref<Object> mStars;
};
