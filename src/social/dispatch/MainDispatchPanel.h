#pragma once

#include "core/data/records/DispatchProto.h"
#include "core/state/BaseSoulData.h"
#include "core/state/DispatchData.h"
#include "core/state/ItemData.h"
#include "social/dispatch/DispatchList.h"
#include "ui/lists/RecyclingCell.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/ResultWindow.h"

class TabGroup;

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
