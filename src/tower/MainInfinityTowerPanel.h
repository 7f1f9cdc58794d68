#pragma once

#include "core/data/records/StageProto.h"
#include "core/state/FriendData.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/CanvasBehaviour.h"
#include "ui/window/ResultWindow.h"

#include <map>
#include <optional>

class Button;
class Image;
class ItemSlot;
class Label;
class PrepareInfinityTowerDialog;
class PrepareInfinityTowerDialog_DefenseMode;
class RewardScrollView;
struct CustomerDatas;

using TowerFloor = Shared<ProtoData::StageProto>;

class InfinityTowerScrollView : public Recycling::RecyclingList<TowerFloor>
{
};

// One floor of the tower, or its foot or top.
class InfinityTowerListCell : public Recycling::CellOf<TowerFloor>
{
public:
    static constexpr int INFINITY_TOP_COUNT = 9999;

    static void Describe(Members<InfinityTowerListCell>& m);

    void UpdateContent(const TowerFloor& item) override;
    void OnSelectionUpdate(int selected) override;
    // Sets the background of a decoration row.
    bool IsBottomOrTop(int floor);

private:
    Ref<Object> mImage_Bottom;
    Ref<Object> mImage_Middle;
    Ref<Object> mImage_Top;
    Ref<Object> mImage_BackgroundDim;
    Ref<Object> mObj_Light;
    Ref<Object> mObj_Lock;
    Ref<Label> mText_Floor;
    Ref<Button> mButton_Current;
    Ref<Object> mObj_Selected;
    // Marks a floor fought in defence, which its own preparation opens.
    Ref<Object> mObj_Defence;
};

class InfinityTowerFriendScrollView : public Recycling::RecyclingList<Shared<FriendData>>
{
};

class InfinityTowerFriendListCell : public Recycling::CellOf<Shared<FriendData>>
{
public:
    static void Describe(Members<InfinityTowerFriendListCell>& m);

    void UpdateContent(const Shared<FriendData>& item) override;

private:
    Ref<Image> mImage_NationFlag;
    Ref<Label> mText_UserName;
};

// The chosen floor: what it asks and gives, the team's power, who else stands there, and its sweep.
class InfinityTowerTabInfo : public CanvasBehaviour
{
public:
    using FloorFriends = std::map<int, std::vector<Shared<FriendData>>>;

    static void Describe(Members<InfinityTowerTabInfo>& m);

    void Open(const TowerFloor& floor);
    void RefreshItems(const TowerFloor& floor);
    void SetSweepInteractable();
    void SetupFriendList(int floor);
    void OnClickSweep();
    const TowerFloor& Floor() const { return mProtoData; }

private:
    Routine CoWaitForFriendData(TowerFloor floor);
    Routine CoWaitForAskSweep();
    Routine CoWaitForSweep();
    void RefreshSweepCount();

    Ref<Label> mText_RecommendBattlePower;
    Ref<Label> mText_BattlePower;
    Ref<Label> mText_Floor;
    Ref<Label> mText_SweepCount;
    Ref<Label> mText_PlayCount;
    Ref<InfinityTowerFriendScrollView> mFriendScrollView;
    Ref<ItemSlot> mClearRewardSlot;
    Ref<RewardScrollView> mSweepRewardScrollView;
    Ref<Button> mButton_PrepareBattle;
    Ref<Button> mButton_Sweep;
    Ref<Object> mText_Empty;
    Ref<Object> mObj_NextSweep;
    Ref<Object> mObj_NextSweepGem;
    Ref<Label> mText_NextSweep;
    std::optional<FloorFriends> mDic_FriendData;
    TowerFloor mProtoData;
};

// The tower as a list of floors, top first, with the chosen floor's tab and the two preparation dialogs.
class MainInfinityTowerPanel : public PanelWindow<>
{
public:
    static constexpr int INFINITY_TOP_COUNT = InfinityTowerListCell::INFINITY_TOP_COUNT;

    static void Describe(Members<MainInfinityTowerPanel>& m);

    void Open() { OpenPanel(); }
    WindowResult<> OpenPanel();
    bool Close();
    void OnBackButton() override;
    void OnClickCell(int index);
    void OnClickOpenPrepare();
    void OpenPrepareDefenseDialog(Shared<CustomerDatas> data);

    // By floor number, top first; floors 0 and 9999 are the tower's foot and top.
    static std::vector<std::pair<int, TowerFloor>> InfinityStages;
    const TowerFloor& SelectedFloor() const { return mLastSelectedData; }

private:
    void OnCreate() override;
    Routine CoFocusCurrentFloor();

    Ref<InfinityTowerTabInfo> mTowerInfo;
    Ref<PrepareInfinityTowerDialog> mPrepareDialog;
    Ref<PrepareInfinityTowerDialog_DefenseMode> mPrepareDialog_Defense;
    Ref<InfinityTowerScrollView> mScrollView;
    TowerFloor mLastSelectedData;
};
