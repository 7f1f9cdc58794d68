#pragma once

#include "core/state/RaidData.h"
#include "core/state/RaidRankData.h"
#include "raids/RaidBossList.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/DialogBase.h"
#include "ui/window/ResultWindow.h"

class PopupRaidReward;
class PrepareRaidBattleDialog;
class RaidTabInfo;

// The friend raids: the bosses offered to the player, the season standing, and the claim of a killed boss's reward.
class MainRaidPanel : public PanelWindow<>
{
public:
    static void Describe(Members<MainRaidPanel>& m);

    void Open() { OpenPanel(); }
    WindowResult<> OpenPanel();
    void InfoUpdate();
    void OnClickCell(int index);
    bool Close();
    void OnBackButton() override;

    const std::vector<RaidRow>& Bosses() const;

private:
    void OnCreate() override;
    Routine CoWaitForRaidData();
    Routine CoRequestReward(uint64_t finderId, uint64_t raidId);

    Ref<RaidBossScrollView> mScrollView;
    Ref<RaidTabInfo> mTabInfo;
    Ref<PrepareRaidBattleDialog> mPrepareDialog;
    Ref<Object> mText_Empty;
    Ref<PopupRaidReward> mPopupReward;
    RaidRow mLastSelectedData;
    int freeTickCount = 0;
};
