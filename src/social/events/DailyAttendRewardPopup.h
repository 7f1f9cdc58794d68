#pragma once

#include "core/state/ItemRepresentation.h"
#include "ui/lists/RecyclingCell.h"
#include "ui/window/ResultWindow.h"

class ItemSlot;
class Label;

namespace ProtoData
{
struct DailyRewardProto;
}

// One day of the attendance calendar.
class RewardListWithNameCell : public Recycling::CellOf<ItemRepresentation>
{
public:
    static void Describe(Members<RewardListWithNameCell>& m);

    void UpdateContent(const ItemRepresentation& item) override;
    Ref<ItemSlot> GetSlotItemBase() const { return mRewardSlot; }
    void OnOffEffect(bool on) { mObj_Effect->SetActive(on); }
    void SetNumberText(std::string text);
    void SetRewarded(bool rewarded) { mRewardedObj->SetActive(rewarded); }
    void SetAnimatorEnabled(bool enabled);
    void PlayRewardAnimation();

private:
    Routine CoPlayRewardAnimation();

    Ref<ItemSlot> mRewardSlot;
    Ref<Label> mNumberText;
    Ref<Object> mRewardedObj;
    Ref<Object> mObj_Effect;
};

// The calendar of login rewards. The server grants them; this only shows the days, and stamps the new one.
class DailyAttendRewardPopup : public PopupWindow<>
{
public:
    static void Describe(Members<DailyAttendRewardPopup>& m);

    WindowResult<> Open() { return OpenPanel(false); }
    // The skip button never shows: any way of closing skips the popup for the day.
    WindowResult<> OpenPanel(bool withSkipButton);
    void Close();
    void OnBackButton() override { Close(); }
    void OnSkipTodayButton() { Close(); }

private:
    void AddChildrenItems();
    void FillItems();
    void FillDay(const ProtoData::DailyRewardProto& reward);

    Ref<Object> mItemObj;
    Ref<Object> mGridObj;
    Ref<Object> mDontShowButton;
    bool mIsFilledItems = false;
};
