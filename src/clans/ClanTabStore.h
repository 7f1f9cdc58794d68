/*
 * Declares the clan point store: the page, its list view and the cell for one item on offer.
 */
#pragma once

#include "clans/MainClanPanel.h"
#include "core/data/records/StoreProto.h"
#include "ui/lists/RecyclingList.h"

class Button;
class Image;
class Label;

class ClanStoreListCell : public Recycling::CellOf<Shared<ProtoData::StoreProto>>
{
public:
    static void Describe(Members<ClanStoreListCell>& m);

    void UpdateContent(const Shared<ProtoData::StoreProto>& row) override;
    void OnClickExchange();

    // Shared with the store table, so its CurrentLimitCount is the one that RefreshItems wrote
    // last.
    Shared<ProtoData::StoreProto> CurrentProto;

private:
    Ref<Label> mText_Name;
    Ref<Image> mImage_Icon;
    Ref<Label> mText_Count;
    Ref<Label> mText_Price;
    Ref<Button> mButton_Exchange;
};

class ClanStoreScrollView : public Recycling::RecyclingList<Shared<ProtoData::StoreProto>>
{
};

// Goods for clan points.
class ClanTabStore : public ClanTabBase
{
public:
    static void Describe(Members<ClanTabStore>& m);

    using ClanTabBase::Open;
    void Open() override;
    // Reads balances and offers from the user state, so it must run again after that state
    // changes, as it does once a purchase is applied.
    void RefreshItems();
    void OnClickExchane(const Shared<ProtoData::StoreProto>& row);

private:
    Routine CoWaitForShopBuy(Shared<ProtoData::StoreProto> row);

    Ref<Label> mText_CurrentClanPoint;
    Ref<Label> mText_ClanRaidPoint;
    Ref<Label> mText_ClanBattlePoint;
    Ref<Label> mText_TotalPoint;
    Ref<ClanStoreScrollView> mScrollView;
    // Declared Optional in Describe, unlike the page's other fields, and touched only through
    // OptionalParts::Show.
    Ref<Object> mText_Empty;
};
