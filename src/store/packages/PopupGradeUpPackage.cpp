/*
 * Presents a single package with its items, name, limit and picture, and a buy button that sends
 * the player to the package store. Open opens the window and hands the package to Setup, which
 * keeps it in CurrentProto and fills each part from it; OnClickBuy reads CurrentProto again to
 * tell the store which tab to show. Setup dereferences the package at once, so it must not be
 * null.
 */
#include "store/packages/PopupGradeUpPackage.h"

#include "core/assets/BundleNames.h"
#include "core/state/DataManager.h"
#include "core/state/ItemRepresentationExtension.h"
#include "core/text/StringTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "store/StoreOpeners.h"
#include "store/packages/PackageCells.h"
#include "store/packages/PackageStorePopup.h"
#include "store/widgets/StoreBuyButton.h"
#include "ui/images/CardPicture.h"
#include "ui/images/ImageLoading.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/StoreProtoExtensions.h"

REGISTER_COMPONENT(PopupGradeUpPackage);

using OptionalParts::Show;

namespace
{
constexpr int kTextOnePurchase = 3287;
constexpr int kTextPurchases = 3288;
} // namespace

void PopupGradeUpPackage::Describe(Members<PopupGradeUpPackage>& m)
{
    m.Base<WindowBase>().Field(NAMED(mPackage)).Field(NAMED(mImage)).Field(NAMED(mNameText)).Field(NAMED(mLimitText));
    m.Field(NAMED(mItems)).Field(NAMED(mBuyButton)).Action(NAMED(OnClickBuy)).Action(NAMED(Close));
}

WindowResult<> PopupGradeUpPackage::Open(Shared<ProtoData::PackageProto> package)
{
    const WindowResult<> result = OpenWindow();
    Setup(std::move(package));
    return result;
}

void PopupGradeUpPackage::Setup(Shared<ProtoData::PackageProto> package)
{
    CurrentProto = std::move(package);
    const ProtoData::PackageProto& row = *CurrentProto;
    Show(mPackage, true);
    for (size_t slot = 0; slot < mItems.size(); ++slot)
    {
        // The index is tested before the type is read, because a package may have fewer items than
        // the popup has slots.
        const bool has = slot < row.Items.size() && row.Items[slot].Type != Enumerations::RewardType::NONE;
        mItems[slot]->Owner().SetActive(has);
        if (has)
            mItems[slot]->UpdateContent(ItemRepresentationExtension::GetItemRepresentation(
                row.Items[slot].Type, row.Items[slot].ProtoID, row.Items[slot].Count));
    }
    // What is left decides whether the label shows, while its text below states the total. A
    // limited package with nothing left therefore shows no label.
    const int limit = StoreProtoExtensions::IsPurchaseLimitProduct(row)
                          ? StoreProtoExtensions::GetCurrentPurchaseLimitCount(row)
                          : row.TotalLimitCount;
    Show(mLimitText, limit > 0);
    // A total of 0 or 1 takes the first text, and 3 takes the second.
    mLimitText->SetText(StringTable::GetFormatString(row.TotalLimitCount <= 1 ? kTextOnePurchase : kTextPurchases,
                                                     row.TotalLimitCount));
    mNameText->SetTextId(row.NameID);
    // PackageValue is tried as a soul's id; if it matches none, the package's own icon is used.
    if (const auto soul = DataManager::Souls().Find(row.PackageValue))
        InterfaceExtensionMethods::LoadImageAsync(this, mImage, BundleNames::Illust_Stand(), soul->sResourceName);
    else
        CardPicture::LoadIcon(*mImage, row.BundleName, row.Icon_Name);
    mBuyButton->Setup(CurrentProto);
}

// Where the package is sold: the package store, on its tab.
void PopupGradeUpPackage::OnClickBuy()
{
    Close();
    // The request must be made before the store opens, since PackageStorePopup reads and clears it
    // while opening.
    if (CurrentProto)
        StoreOpeners::PackageStorePopup()->ShowPackageOnOpen(CurrentProto->ID);
    StoreOpeners::OpenStore(Enumerations::StoreDisplayAreaType::PACKAGE);
}
