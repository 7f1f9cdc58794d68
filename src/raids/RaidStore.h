#pragma once

#include "core/data/records/StoreProto.h"
#include "core/state/RaidRankData.h"
#include "raids/widgets/PopupRaidRankingScrollView.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/ResultWindow.h"

class Button;
class Image;
class Label;

using RaidRankRow = Shared<RaidRankData>;

// The own row of a season ranking: the rank from the answer, the rest from the player's own state.
struct RaidSeasonRow
{
    std::vector<Ref<Object>> RankSprites;
    Ref<Label> Rank;
    Ref<Image> GradeIcon;
    Ref<Label> GradeLevel;
    Ref<Label> GradeName;
    Ref<Label> Name;
    Ref<Image> NationFlag;
    Ref<Label> RaidPoint;

    void ShowMine(int rank) const;
    void ShowRow(const RaidRankData& row) const;
};

class PopupRaidRankingListCell : public Recycling::CellOf<RaidRankRow>
{
public:
    static void Describe(Members<PopupRaidRankingListCell>& m);

    void UpdateContent(const RaidRankRow& item) override;

private:
    std::vector<Ref<Object>> mObj_RankSprites;
    Ref<Label> mText_Rank;
    Ref<Image> mImage_GradeIcon;
    Ref<Label> mText_GradeLevel;
    Ref<Label> mText_GradeName;
    Ref<Label> mText_Name;
    Ref<Image> mImage_NationFlag;
    Ref<Label> mText_RaidPoint;
    Ref<Object> mShiny;
};

// The season ranking of every friend-raid player, with the player's own place.
class PopupRaidRanking : public PopupWindow<>
{
public:
    static void Describe(Members<PopupRaidRanking>& m);

    WindowResult<> Open();
    void Close() { CloseWindow(); }

private:
    Routine CoLoad();
    RaidSeasonRow Mine() const;

    std::vector<Ref<Object>> mObj_RankSprites;
    Ref<Label> mText_Rank;
    Ref<Image> mImage_GradeIcon;
    Ref<Label> mText_GradeLevel;
    Ref<Label> mText_GradeName;
    Ref<Label> mText_Name;
    Ref<Image> mImage_NationFlag;
    Ref<Label> mText_RaidPoint;
    Ref<Object> mMyRow;
    Ref<PopupRaidRankingScrollView> mScrollView;
};

using StoreRow = Shared<ProtoData::StoreProto>;

class PopupRaidRewardStoreScrollView : public Recycling::RecyclingList<StoreRow>
{
};

class PopupRaidRewardStoreListCell : public Recycling::CellOf<StoreRow>
{
public:
    static void Describe(Members<PopupRaidRewardStoreListCell>& m);

    void UpdateContent(const StoreRow& item) override;
    void OnClickExchange();
    const StoreRow& CurrentProto() const { return mCurrentProto; }

private:
    Ref<Label> mText_Name;
    Ref<Image> mImage_Icon;
    Ref<Label> mText_NeedFriendPoint;
    Ref<Label> mText_GetCount;
    Ref<Label> mText_Exchange;
    Ref<Button> mButton_Exchange;
    StoreRow mCurrentProto;
};

// The raid point store: goods paid with friend-raid points, each within its limit.
class PopupRaidRewardStore : public PopupWindow<>
{
public:
    static constexpr int RAID_TICKET_PROTO_ID = 142;

    static void Describe(Members<PopupRaidRewardStore>& m);

    WindowResult<> Open();
    void RefreshItems();
    void OnClickExchange(Ref<PopupRaidRewardStoreListCell> cell);
    void Close() { CloseWindow(); }

    // The goods on offer: raid point goods whose state is current, open and not used up, by their order.
    static std::vector<StoreRow> OfferedGoods();

private:
    Routine CoExchange(StoreRow row);

    Ref<Label> mText_RaidLevel;
    Ref<Label> mText_CurrentRaidPoint;
    Ref<PopupRaidRewardStoreScrollView> mScrollView;
};
