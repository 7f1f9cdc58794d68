#pragma once

#include "arena/ArenaSeasonPanel.h"

class ArenaTabUserInfo;
class Button;

// The arena: the player's standing, the reward boxes, the season's countdown and the rankings of players and nations,
// from which a battle against another player's saved team starts.
class MainArenaPanel : public ArenaSeasonPanel
{
public:
    static constexpr int ARENA_COST_TICK = 1;

    static void Describe(Members<MainArenaPanel>& m);

    MainArenaPanel() : ArenaSeasonPanel(Enumerations::StageType::ARENA) {}

    void Open(Enumerations::ArenaTabType tab);

    void OnMainTabChanged(int index);
    void OnStartBattleButton();
    void OnclickRandomstart();
    void OnClickArenaCell(int index) { OpenRankerInfo(index); }
    void OnClickArenaShopOpen();
    // The lesson's hook: the nation tab.
    void OnclickTuto();

    Enumerations::ArenaBattleType BattleType() const { return mBattleType; }

private:
    void CloseInfo() override;
    void UnlockTabs() override;
    Routine OpenNewPanel();
    void Clear();
    Routine CoLoadWorldRanking();
    Routine CoStartBattleButton();

    Ref<ArenaTabUserInfo> mUserInfo;
    Ref<Button> mButton_StartBattle;
    Ref<Label> mText_BattleFreeRemainCnt;

    int arenaFreeTicket = 0;
    bool mStarting = false;
};
