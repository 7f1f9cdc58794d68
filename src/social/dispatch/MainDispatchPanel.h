#pragma once

#include "core/data/records/DispatchProto.h"
#include "core/state/BaseSoulData.h"
#include "core/state/DispatchData.h"
#include "core/state/ItemData.h"
#include "ui/lists/RecyclingCell.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/ResultWindow.h"

class Button;
class DropDown;
class Toggle;
class Image;
class ItemSlot;
class StageResultSoulSlot;
class Label;
class ProgressBar;
class SoulScrollView;
class SoulSlot;
class TabGroup;

using DispatchRow = Shared<ProtoData::DispatchProto>;

class DispatchScrollView : public Recycling::RecyclingList<DispatchRow>
{
};

// A mission row of the board: idle, running with its countdown and price, or finished.
class DispatchListCell : public Recycling::CellOf<DispatchRow>
{
public:
    static void Describe(Members<DispatchListCell>& m);

    void UpdateContent(const DispatchRow& row) override;
    void OnSelectionUpdate(int selected) override;
    // The price of finishing now and the elapsed minutes, by the server's clock.
    void SetNeedGem();

    void OnClickOpenSoulSetting(int slot);
    void OnClickImmdiate();
    void OnClickCollect();
    void OnClickCancel();

    // Hours within the day, minutes and seconds.
    static std::string FormatDuration(TimeSpan span);
    // The price of finishing after `elapsed` of `total`, never above the full price nor below 0.
    static int GemPrice(TimeSpan elapsed, TimeSpan total, int fullPrice);

    DispatchRow CurrentData;
    int TotalMinutes = 0;
    int NeedGemCount = 0;
    std::string mText_TitleName_Share;

private:
    void OnUpdate() override;

    Ref<Image> mRaw_BG;
    Ref<Label> mText_Title;
    Ref<Label> mText_NeedTime;
    Ref<Label> mText_Time;
    Ref<Label> mText_SoulLevel;
    std::vector<Ref<SoulSlot>> mSoulSlots;
    std::vector<Ref<Button>> mButton_OpenSoulSetting;
    std::vector<Ref<ItemSlot>> mItems;
    Ref<ProgressBar> mProgress;
    Ref<Button> mButton_Immediate;
    Ref<Label> mText_ImmediateCount;
    Ref<Label> mText_ImmediateGem;
    Ref<Button> mButton_Collect;
    Ref<Button> mButton_Cancel;
    Ref<Object> mObj_Disable;
    bool mIsReadyUpdate = false;
};

// What a finished dispatch paid: the items, a bonus line and the souls with their experience.
class PopupDispatchResult : public PopupWindow<>
{
public:
    static void Describe(Members<PopupDispatchResult>& m);

    // Gems come as a balance, not as an item: `gems` is what the dispatch paid of them.
    WindowResult<> Open(const ItemMap& items, const std::vector<Shared<BaseSoulData>>& souls, int exp,
                        const DispatchRow& baseRow, int gems = 0);
    void Close() { CloseWindow(); }
    void OnBackButton() override { Close(); }
    // The single reward's count above the base row's.
    static int BonusOf(const ItemMap& items, const DispatchRow& baseRow);

private:
    std::vector<Ref<ItemSlot>> mItems;
    std::vector<Ref<StageResultSoulSlot>> mResultSoulSlots;
    Ref<Label> mText_ContentsText;
};

// Choosing the three souls of one mission and starting it.
class PopupDispatchSoulSetting : public PopupWindow<>
{
public:
    static void Describe(Members<PopupDispatchSoulSetting>& m);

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
    bool mIgnoreSortingButtons = false;
    std::vector<Shared<BaseSoulData>> mSlotSouls;
    std::vector<int>* mList_SoulProtoID = nullptr;
    Enumerations::ElementalType mType = Enumerations::ElementalType::All;
    DispatchRow mProtoData;
    int mSubSortOrder = 0;
    bool mDescending = true;
};

// The board of dispatch missions: jewel and training tabs, one row per level.
class MainDispatchPanel : public PanelWindow<>
{
public:
    static void Describe(Members<MainDispatchPanel>& m);

    WindowResult<> Open() { return OpenPanel(); }
    WindowResult<> OpenPanel();
    bool Close();
    void OnBackButton() override;
    void OnFocusIn(bool fromBackground) override;
    void OnValueChangedTab(int tabIndex);
    void OnClickOpenDevelopArea() { Start(CoWaitDevelop()); }

    void OnClickOpenSoulSetting(DispatchListCell& cell);
    void OnClickImmdiate(DispatchListCell& cell)
    {
        Start(CoWaitForEnd(cell.CurrentData, cell.NeedGemCount, cell.TotalMinutes, true, cell.mText_TitleName_Share));
    }
    void OnClickCollect(DispatchListCell& cell)
    {
        Start(CoWaitForEnd(cell.CurrentData, 0, cell.TotalMinutes, false, {}));
    }
    void OnClickCancel(DispatchListCell& cell) { Start(CoWaitCancel(cell.CurrentData)); }

    // The first row of the kind with a running dispatch attached.
    DispatchRow curDispatchDataJewel() const;
    DispatchRow curDispatchDataTrain() const;
    const std::vector<DispatchRow>& Rows() const { return mScrollView->CellData(); }
    // The rows of the kind shown, if it is one of the board's; none for another kind.
    const std::vector<DispatchRow>* GetCurrentList() const;
    int CurrentLevel() const { return mCurrentLevel; }
    bool IsLoaded() const { return mLoaded; }

    // Attaches the listed dispatches to their rows; gives the souls that are away.
    static std::vector<int> AttachListed(const std::vector<Shared<DispatchData>>& listed);

private:
    void OnCreate() override;
    void SetTabInfo();
    void ShowKind(int tabIndex);
    void SetNotice();
    Routine CoWaitForList();
    Routine CoWaitSettingPopup(DispatchRow row);
    Routine CoWaitForEnd(DispatchRow row, int gems, int minutes, bool immediate, std::string title);
    Routine CoWaitCancel(DispatchRow row);
    Routine CoWaitDevelop();

    Ref<DispatchScrollView> mScrollView;
    Ref<TabGroup> mTabGroup;
    std::vector<Ref<Object>> mBtn_Notice;
    Ref<Object> mBtn_NoticeDevelop;
    std::vector<DispatchRow> mList_Jewel;
    std::vector<DispatchRow> mList_Training;
    std::vector<int> mList_SoulProtoID;
    int mCurrentLevel = 0;
    Enumerations::DispatchType mCurrentType = Enumerations::DispatchType::Jewel;
    bool mLoaded = false;
};

// One kind's development: this level's rewards, the next level's, the price and the needed account level.
class DispatchDevelopListCell : public Recycling::CellOf<DispatchRow>
{
public:
    static void Describe(Members<DispatchDevelopListCell>& m);

    void UpdateContent(const DispatchRow& row) override;
    void OnClickUpgrade();

    DispatchRow CurrentData;

private:
    Ref<Image> mRaw_BG;
    Ref<Label> mText_Floor;
    Ref<Label> mText_Name;
    Ref<Object> mObj_Current;
    Ref<Label> mText_CurrentItemDesc;
    std::vector<Ref<ItemSlot>> mCurrentItems;
    std::vector<Ref<Label>> mCurrentItemPercents;
    Ref<Object> mObj_Next;
    Ref<Label> mText_NextItemDesc;
    std::vector<Ref<ItemSlot>> mNextItems;
    std::vector<Ref<Label>> mNextItemPercents;
    Ref<Object> mObj_OpenDue;
    Ref<Label> mText_NeedGold;
    Ref<Label> mText_Button;
    Ref<Button> mButton_Dispatch;
    Ref<Object> mObj_NeedAccountLevel;
    Ref<Label> mText_NeedAccountLevel;
};

// The development's outcome: the old floor against the new one.
class PopupDispatchDevelopResult : public PopupWindow<>
{
public:
    static void Describe(Members<PopupDispatchDevelopResult>& m);

    WindowResult<> Open(const DispatchRow& row);
    void Close() { CloseWindow(); }
    void OnBackButton() override { Close(); }

private:
    Ref<Object> mCurrentFloor;
    Ref<Label> mText_CurrentTitle;
    Ref<Label> mText_CurrentDesc;
    std::vector<Ref<ItemSlot>> mCurrentItems;
    std::vector<Ref<Label>> mCurrentItemPercents;
    Ref<Label> mText_NextTitle;
    Ref<Label> mText_NextDesc;
    std::vector<Ref<ItemSlot>> mNextItems;
    std::vector<Ref<Label>> mNextItemPercents;
    Ref<Object> mObj_Arrow;
};

// Raising the highest level of each kind.
class MainDispatchDevelopPanel : public PanelWindow<>
{
public:
    static void Describe(Members<MainDispatchDevelopPanel>& m);

    WindowResult<> Open();
    bool Close();
    void OnBackButton() override;
    void OnFocusIn(bool fromBackground) override;
    void UpdateList();
    void OnClickUpgrade(const DispatchRow& row) { Start(CoWaitForUpgrade(row, true)); }
    Routine TutoJewelUpgrade();

    static int GetLevel(Enumerations::DispatchType kind);
    static void SetLevel(Enumerations::DispatchType kind, int level);

private:
    Routine CoWaitForUpgrade(DispatchRow row, bool ask);

    Ref<DispatchScrollView> mScrollView;
    DispatchRow mProtoData;
};
