/*
 * Declares the development window and the cell it repeats for each dispatch kind. The panel owns
 * the choice of rows and the upgrade routine, while a cell only displays its row and reports
 * clicks to the panel. Open returns a result that Close finishes, and UpdateList can be called
 * again whenever the user data changes.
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

class Button;
class Image;
class ItemSlot;
class Label;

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
    // Paired by index with mCurrentItemPercents: the label at position 2 belongs to the slot at
    // position 2. The next-level vectors below are paired likewise.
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
    // Starts the routine and returns at once, so the click handler does not wait for the popups or
    // the server.
    void OnClickUpgrade(const DispatchRow& row) { Start(CoWaitForUpgrade(row, true)); }
    Routine TutoJewelUpgrade();

    // Static, so cells can read a level without a panel; an unknown kind gives 0.
    static int GetLevel(Enumerations::DispatchType kind);

private:
    // The parameters are taken by value because the routine outlives the call that starts it, and
    // a reference could dangle across its awaits.
    Routine CoWaitForUpgrade(DispatchRow row, bool ask);

    Ref<DispatchScrollView> mScrollView;
    DispatchRow mProtoData;
};
