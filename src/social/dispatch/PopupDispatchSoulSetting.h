/*
 * A popup that holds a team in the making for one mission. The slot widgets, the souls in them and
 * the bonus labels share one index, and the public handlers are bound by name through Describe or
 * called from the soul list.
 */
#pragma once

#include "core/data/records/DispatchProto.h"
#include "core/state/BaseSoulData.h"
#include "core/state/DispatchData.h"
#include "core/state/ItemData.h"
#include "social/dispatch/DispatchList.h"
#include "ui/lists/RecyclingCell.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/ResultWindow.h"

class DropDown;
class Toggle;
class Image;
class ItemSlot;
class Label;
class SoulScrollView;
class SoulSlot;

// Choosing the three souls of one mission and starting it.
class PopupDispatchSoulSetting : public PopupWindow<>
{
public:
    static void Describe(Members<PopupDispatchSoulSetting>& m);

    // The row must not be empty, and the popup reads and finally clears `busy`, so the vector has
    // to live until Close.
    WindowResult<> Open(std::vector<int>& busy, const DispatchRow& row);
    void Close();
    void OnBackButton() override { Close(); }
    void OnClickCell(int index);
    void OnPartyCellClicked(int slot);
    void OnClickSubtractSoul(int slot);
    void OnValueChangedTab(int tabIndex);
    void OnOrderChange(bool descending);
    void OnSubOrderChange(int key);
    void OnClickStart();

    bool IsCheckAllSetSoul() const;
    std::string GetBonusValue(const BaseSoulData& soul) const;
    // Empty slots are null entries, and after Close they are all null.
    const std::vector<Shared<BaseSoulData>>& TeamSouls() const { return mSlotSouls; }

private:
    void OnCreate() override;
    void RefreshSoulSorting();
    void ShowSlot(int slot);
    void RemoveSoul(const Shared<BaseSoulData>& soul);
    Routine CoWaitForStart();

    Ref<Image> mRaw_BG;
    Ref<Label> mText_Name;
    Ref<Label> mText_NeedTime;
    std::vector<Ref<ItemSlot>> mItems;
    std::vector<Ref<SoulSlot>> mSoulSlots;
    std::vector<Ref<Label>> mText_SoulBonus;
    Ref<Label> mText_BattlePoint;
    Ref<SoulScrollView> mScrollView;
    Ref<DropDown> mDropdown_Sort;
    Ref<Toggle> mToggle_Sort;
    // True just while Open writes the sort controls; both sort handlers return early then.
    bool mIgnoreSortingButtons = false;
    std::vector<Shared<BaseSoulData>> mSlotSouls;
    // Borrowed from the caller of Open, and null while the popup is not in use.
    std::vector<int>* mList_SoulProtoID = nullptr;
    Enumerations::ElementalType mType = Enumerations::ElementalType::All;
    DispatchRow mProtoData;
    // The dropdown's index, cast to SoulSortSubOrder when sorting.
    int mSubSortOrder = 0;
    bool mDescending = true;
};
