#pragma once

#include "net/messages/ArenaMessages.h"
#include "ui/window/ResultWindow.h"

class ArenaTierIcon;
class Label;
class RewardScrollView;

// What the last season gave by the tier reached; closing it collects the new season's standing.
class PopupArenaSeasonReward : public PopupWindow<>
{
public:
    static void Describe(Members<PopupArenaSeasonReward>& m);

    WindowResult<> Open(const NetworkMessages::CheckArenaSeasonRewardResponse& summary);
    void Close();
    void OnBackButton() override { Close(); }
    // Gems, gold, arena points and the box, each only when there is some.
    static std::vector<ItemRepresentation> Rewards(const NetworkMessages::CheckArenaSeasonRewardResponse& summary);

private:
    Routine CoGetSeasonReward();

    Ref<ArenaTierIcon> mTierIcon;
    Ref<RewardScrollView> mScrollView;
};

// Each tier's season reward, and what each of the five boxes may hold.
class PopupArenaRankingReward : public PopupWindow<>
{
public:
    struct TierRewardInfo
    {
        Ref<Label> Text_Title;
        Ref<Label> Text_ArenaPoint;
        Ref<Label> Text_Gem;

        static void Describe(Members<TierRewardInfo>& m);
    };

    static constexpr std::array mBoxProtoIDs{209048, 209049, 209050, 209051, 209052};

    static void Describe(Members<PopupArenaRankingReward>& m);

    WindowResult<> Open();
    void Close() { CloseWindow(); }
    void OnBackButton() override { Close(); }
    // A box's contents as rewards with their chances, by the table's order of items.
    static std::vector<std::vector<ItemRepresentation>> BoxContents();

private:
    std::vector<TierRewardInfo> mRewardInfo;
    TierRewardInfo mDiamondInfo;
    std::vector<Ref<RewardScrollView>> mScrollViews;
};
