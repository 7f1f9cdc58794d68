#pragma once

#include "core/state/ArenaRecords.h"
#include "core/state/ClanData.h"
#include "raids/RaidStore.h"
#include "ui/window/DialogBase.h"

class TabGroup;

// A page of the total ranking.
class PopupTotalRankingDialogBase : public DialogBase
{
public:
    virtual void Open() { SetActiveCanvas(true); }
    virtual void Close() { SetActiveCanvas(false); }

protected:
    // Scrolls the list smoothly so that the row at that index comes into view.
    Routine CoFocus(Ref<Recycling::RecyclingListBase> list, int index, int count);
};

class PopupTotalRankingDialogTotal : public PopupTotalRankingDialogBase
{
public:
    static void Describe(Members<PopupTotalRankingDialogTotal>&) {}
};

// The game's ranking boards, a tab each.
class PopupTotalRanking : public PopupWindow<>
{
public:
    enum class TabType
    {
        Total,
        Arena,
        Raid
    };

    static void Describe(Members<PopupTotalRanking>& m);

    WindowResult<> Open();
    void OnValueChangedTab(int index);
    void OnClickJoinClan();
    void Close();

private:
    std::vector<Ref<PopupTotalRankingDialogBase>> mDialogBase;
    Ref<TabGroup> mTabGroup;
};
