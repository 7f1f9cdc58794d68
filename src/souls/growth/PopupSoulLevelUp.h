#pragma once

#include "core/data/records/ItemProto.h"
#include "core/state/BaseSoulData.h"
#include "core/state/ItemData.h"
#include "ui/window/ResultWindow.h"

#include <array>

class Button;
class Image;
class ItemSlot;
class Label;
class MainSoulPanel;
class ProgressBar;
class SoulTabInfo;
class SoulTabStat;
class TeamSoulSlot;
class TextInput;
class UiRect;

// The levels before and after a use of experience tokens, on the soul's card.
class PopupSoulLevelUpResult : public PopupWindow<>
{
public:
    static void Describe(Members<PopupSoulLevelUpResult>& m);

    WindowResult<> Open(Shared<BaseSoulData> soul, int levelBefore);
    void Close() { CloseWindow(); }
    void OnBackButton() override { Close(); }

private:
    Ref<TeamSoulSlot> mSoulSlot;
    Ref<Label> mText_SoulName;
    Ref<Label> mText_BeforeLevel;
    Ref<Label> mText_AfterLevel;
};

// Raises a soul's level with one kind of experience token, previewing what the chosen count gives.
class PopupSoulLevelUp : public PopupWindow<>
{
public:
    static constexpr int MIN_ITEM_COUNT = 1;
    static constexpr int MAX_ITEM_COUNT = 99;
    static constexpr size_t kTokenKinds = 6;

    struct IconSlotData
    {
        Ref<Object> mObj_Disable;
        Ref<Label> Text_ItemCount;
        Ref<Object> mObj_Select;
        // The token's picture.
        Ref<ItemSlot> Icon;

        static void Describe(Members<IconSlotData>& m);
    };

    static void Describe(Members<PopupSoulLevelUp>& m);

    WindowResult<> Open(Shared<BaseSoulData> soul);
    void Close();
    void OnBackButton() override { Close(); }

    void OnClickIcon(int index);
    void OnClickMin() { ApplyItemCount(MIN_ITEM_COUNT); }
    void OnClickMax() { ApplyItemCount(std::numeric_limits<int>::max()); }
    void OnClickMinus() { ApplyItemCount(mItemCount - 1); }
    void OnClickPlus() { ApplyItemCount(mItemCount + 1); }
    // Text that is not a whole number keeps the count chosen before.
    void OnValueEndEditText(std::string text);
    void ApplyItemCount(int count);
    void OnClickLevelUp();

    Shared<ItemData> GetCurrentItem() const;
    // At or above the soul's cap, sets the level to the cap and the experience to 0.
    bool CheckMaxLevelAndExp(int& level, int64_t& exp) const;

    int ItemCount() const { return mItemCount; }
    int MaxItemCount() const { return mMaxItemCount; }
    const std::vector<Shared<ProtoData::ConsumableItemProto>>& TokenKinds() const { return mList_Proto; }

private:
    void OnCreate() override;
    // The level and the experience left over that `count` tokens of the picked kind reach, stopping at the cap.
    std::pair<int, int64_t> Reach(int count) const;
    void SetupExp(int count);
    void SetMaxItemCount();
    Routine CoWaitForLevelUp();

    std::vector<IconSlotData> mSlotDatas;
    Ref<Image> mImage_SoulIcon;
    Ref<Image> mImage_FrameIcon;
    Ref<Label> mText_SoulName;
    Ref<Label> mText_SoulLevel;
    Ref<UiRect> mRect_CurrentProgress;
    Ref<ProgressBar> mProgress_Apply;
    Ref<Label> mText_Percent;
    Ref<TextInput> mInputField_Count;
    Ref<Object> mObj_DisableButtons;
    Ref<Button> mButton_Use;
    Ref<SoulTabStat> mSoulStat;
    Ref<PopupSoulLevelUpResult> mLevelUpResult;
    Ref<MainSoulPanel> mSoulPanel;
    Ref<SoulTabInfo> mTabInfo;
    Ref<Object> mObj_Dim;
    Ref<Object> mObj_Contents;
    std::vector<Ref<Object>> mObj_UnLockEffects;

    std::vector<Shared<ProtoData::ConsumableItemProto>> mList_Proto;
    std::vector<Shared<ItemData>> mList_CurrentData;
    std::array<int, kTokenKinds> mItemCounts{};
    int mLastSelectedIndex = -1;
    int currentPercent = 0;
    int mItemCount = 1;
    int mMaxItemCount = MAX_ITEM_COUNT;
    Shared<BaseSoulData> mSoulData;
    RoutineHandle mUsing;
};
