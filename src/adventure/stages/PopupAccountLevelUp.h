#pragma once

#include "core/data/records/AccountProtos.h"
#include "ui/window/ResultWindow.h"

class Animator;
class Image;
class Label;
class LevelDigits;
class RewardScrollView;
struct Sprite;

// The account's new level, its battle-point ceiling and rewards, and the game mode that it opens.
class PopupAccountLevelUp : public PopupWindow<>
{
public:
    static void Describe(Members<PopupAccountLevelUp>& m);

    // Closes by itself after the time-out, but never before its animation has played. From a level more than one below
    // the new one, it shows the rewards of every level gained.
    WindowResult<> Open(std::optional<float> timeout = std::nullopt, int previousLevel = 0);
    void Close();
    void OnBackButton() override { Close(); }
    void CheckTutorials();
    static const std::vector<int>& GetRewardCnt(const ProtoData::AccountStatProto& row) { return row.RewardCnt; }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void ShowContentsOpen(int nameId, int iconIndex);
    Routine CoWaitForAnimation();

    Ref<Label> mAccountLevelText;
    Ref<LevelDigits> mLevelDigits;
    Ref<Animator> mAnimator;
    Ref<Object> mContentsOpenRoot;
    Ref<Image> mContentsIcon;
    Ref<Label> mContentsTitle;
    Ref<Label> mPrevMaxBattlePointText;
    Ref<Label> mCurrentMaxBattlePointText;
    Ref<Object> mGrowthArrow;
    Ref<Object> mGrowthArrowBack; // Points from the old maximum to the new in a line that reads from the right.
    std::vector<std::shared_ptr<Sprite>> mContentsIconSprites;
    Ref<RewardScrollView> mScrollView;
    std::optional<float> mTimeout;
    float mStartTime = 0;
};
