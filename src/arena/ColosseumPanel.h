#pragma once

#include "arena/ArenaSeasonPanel.h"

class ArenaTierIcon;
class Image;
class ProgressBar;
class TeamSoulSlotList;
struct ColosseumData;

// The player's own colosseum standing: results, ranks, tier and the points the colosseum produces.
class ColosseumMyInfoTab : public DialogBase
{
public:
    static void Describe(Members<ColosseumMyInfoTab>& m);

    void Setup(const ColosseumData& info);
    void UpdateArenaPointInfo();
    void Close() { SetActiveCanvas(false); }

private:
    Ref<ArenaTierIcon> mTierIcon;
    Ref<Label> mText_Win;
    Ref<Label> mText_Lose;
    Ref<Object> mObj_WinRecord;
    Ref<Label> mText_Rank;
    Ref<Label> mText_WorldRank;
    Ref<Label> mText_Point;
    Ref<Label> mText_NextTierPoint;
    Ref<ProgressBar> mProgress_TierGuage;
    Ref<Label> mText_ProducedPoint;
    Ref<Label> mText_ProduceRate;
};

// The colosseum: three teams against another player's three, the player's standing, the rankings of players and
// nations, the reward boxes and the season's countdown.
class ColosseumPanel : public ArenaSeasonPanel
{
public:
    static constexpr int kTeams = 3;

    static void Describe(Members<ColosseumPanel>& m);

    ColosseumPanel() : ArenaSeasonPanel(Enumerations::StageType::COLOSSEUM) {}

    void Open(Enumerations::ArenaTabType tab);

    void OnClickStartBattle();
    void OnclickRandomstart();
    void OnClickTeamSetting();
    void OnClickHarvestPoint();
    void OnClickShopOpen();
    void OnClickColosseumCell(int index) { OpenRankerInfo(index); }
    void OnTabChanged(int index);
    void OnRankingInfoTabChanged(int index) override;

private:
    void CloseInfo() override;
    void RefreshTeams();
    Routine CoOpen();
    Routine CoStartBattle();
    Routine CoTeamSetting();
    Routine CoHarvest();

    std::vector<Ref<TeamSoulSlotList>> mTeamSlots;
    Ref<Label> mText_UserName;
    Ref<Image> mImage_NationalFlag;
    Ref<ColosseumMyInfoTab> mMyInfoTab;
    Ref<Label> mText_FreeTicket;

    int ColosseumFreeTicket = 0;
    int COLOSSEUM_COST_TICK = 2;
    bool mBusy = false;
};
