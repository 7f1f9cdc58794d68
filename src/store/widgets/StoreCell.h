#pragma once

#include "core/data/records/StoreProto.h"
#include "ui/lists/RecyclingCell.h"

class Image;
class Label;
class StoreBuyButton;

// What the cells of the stores share: an icon, a price and a purchase limit.
class StoreCell : public Recycling::CellOf<Shared<ProtoData::StoreBaseProto>>
{
public:
    static void Describe(Members<StoreCell>& m);

protected:
    // Empty for a row without a limit.
    static std::string LimitText(const ProtoData::StoreBaseProto& row);

    // The buy button and the sold-out mark.
    void ShowOffer(const Shared<ProtoData::StoreBaseProto>& row);

    Ref<Image> mIconImage;
    Ref<Image> mBackgroundImage;
    Ref<Label> mText_ItemCount;
    Ref<Label> mLimitCountText;
    // The row shown. A template may set it, for a cell that stands alone.
    int mStoreProtoID = 0;

private:
    Ref<Object> mSoldoutMark;
    Ref<StoreBuyButton> mBuyButton;
};

// The small cell of the general store's goods.
class ContentsItemListCell : public StoreCell
{
public:
    static void Describe(Members<ContentsItemListCell>& m);

    void UpdateContent(const Shared<ProtoData::StoreBaseProto>& row) override;

private:
    void OnStart() override;

    Ref<Label> mText_ItemName;
    Ref<Object> mObj_Discount;
    Ref<Label> mText_Discount;
};
