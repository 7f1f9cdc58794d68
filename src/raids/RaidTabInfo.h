#pragma once

#include "core/state/RaidData.h"
#include "core/state/RaidRankData.h"
#include "raids/RaidBossList.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/DialogBase.h"
#include "ui/window/ResultWindow.h"

class Label;
class PopupRaidRanking;
class PopupRaidRewardStore;
class SoulSlot;

// The player's season rank and points, and the souls that earn an event bonus.
class RaidTabInfo : public Component
{
public:
    static void Describe(Members<RaidTabInfo>& m);

    void Open(int rank);
    void OnClickRanking();
    void OnClickExchangeReward();
    void OnClickRewardInfo();
    // The raid point store popup, which the tab's own store button opens.
    void OnClickRaidStore();

private:
    Routine CoWaitForRanking();
    Routine CoWaitForStore();

    Ref<Label> mText_Ranking;
    Ref<Label> mText_RaidGetPoint;
    Ref<Object> mSoulBonus;
    std::vector<Ref<SoulSlot>> mSoulSlotList;
    Ref<PopupRaidRanking> mRaidRanking;
    Ref<PopupRaidRewardStore> mRewardStore;
};

// Shows what its template holds.
class RankerPlayerInformation : public Component
{
public:
    static void Describe(Members<RankerPlayerInformation>&) {}
    void Setup(SupportedCountry, std::string_view, std::string_view) {}
};
