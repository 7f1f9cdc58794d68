/*
 * Draws a store row on a cell: icon, name, count, discount, purchase limit and buy button. A list
 * hands its rows to UpdateContent, while a cell that stands alone looks its row up by
 * mStoreProtoID when it starts and then takes the same path.
 */
#include "store/widgets/StoreCell.h"

#include "core/assets/BundleManager.h"
#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/DataManager.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "store/widgets/StoreBuyButton.h"
#include "ui/images/CardPicture.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/StoreProtoExtensions.h"

using ProtoData::StoreBaseProto;
using namespace OptionalParts;

REGISTER_COMPONENT(ContentsItemListCell);

namespace
{
// The server counts what is left of the limit.
int PurchasesLeft(const StoreBaseProto& row)
{
    return StoreProtoExtensions::GetCurrentPurchaseLimitCount(row);
}
} // namespace

void StoreCell::Describe(Members<StoreCell>& m)
{
    // Optional parts may be missing from a cell's template, so the code below reaches them through
    // Show and ShowText.
    m.Base<RecyclingCell>().Field(NAMED(mIconImage)).Optional(NAMED(mBackgroundImage)).Field(NAMED(mText_ItemCount));
    m.Optional(NAMED(mLimitCountText)).Optional(NAMED(mSoldoutMark)).Field(NAMED(mBuyButton));
    m.Optional(NAMED(mStoreProtoID));
}

std::string StoreCell::LimitText(const StoreBaseProto& row)
{
    if (row.TotalLimitCount <= 0)
        return {};
    const int left = PurchasesLeft(row);
    // Zero left shares the singular text: 0 and 1 use STORE_PURCHASE_LIMIT, 2 and more use
    // STORE_PURCHASE_LIMITS.
    return StringTable::GetFormatString(
        left <= 1 ? StringConstants::STORE_PURCHASE_LIMIT : StringConstants::STORE_PURCHASE_LIMITS, left);
}

void StoreCell::ShowOffer(const Shared<StoreBaseProto>& row)
{
    // The limit is tested first, so a row without one is not marked whatever its count says. With
    // a limit of 3 and none left, the mark shows.
    Show(mSoldoutMark, row->TotalLimitCount > 0 && PurchasesLeft(*row) < 1);
    mBuyButton->Setup(row);
}

void ContentsItemListCell::Describe(Members<ContentsItemListCell>& m)
{
    m.Base<StoreCell>().Field(NAMED(mText_ItemName)).Field(NAMED(mObj_Discount)).Field(NAMED(mText_Discount));
}

void ContentsItemListCell::OnStart()
{
    if (const auto goods = DataManager::Stores().Find(mStoreProtoID))
        UpdateContent(goods);
}

void ContentsItemListCell::UpdateContent(const Shared<StoreBaseProto>& row)
{
    mStoreProtoID = row->ID;
    // Goods_Count is read through StoreProto, so a row of another kind stops here and the cell
    // keeps its look.
    const auto goods = row.As<ProtoData::StoreProto>();
    if (!goods)
        return;
    // The icon is there as the cell shows, with no fade.
    if (row->BundleName == CardPicture::kSystemBundle)
        mIconImage->SetSprite(StaticResourceManager::Instance()->GetSystemIcon(row->Icon_Name));
    else
        mIconImage->SetSprite(
            BundleManager::LoadFromAssetBundle<Sprite>(BundleNames::GetBundleName(row->BundleName), row->Icon_Name));
    ShowOffer(row);
    mText_ItemName->SetTextId(row->NameID);
    mText_ItemCount->SetText(ToText(goods->Goods_Count));
    mObj_Discount->SetActive(row->Discount_Pct > 0);
    mText_Discount->SetText(Format("{0}% Off", row->Discount_Pct));
    ShowText(mLimitCountText, LimitText(*row));
}
